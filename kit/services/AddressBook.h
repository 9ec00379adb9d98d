#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kit {

// One person of the device's contacts; an empty name part is one the contact does not have.
struct AddressBookContact {
    std::string lastName;
    std::string middleName;
    std::string firstName;
    // As stored, in stored order.
    std::vector<std::string> phoneNumbers;
};

// The device's address book. The user is asked for access once; later requests get the stored
// answer. The answer is handed over on a thread of the address book's own, never on the main
// loop. Without access the contacts read as an empty list.
//
// Tests and the simulator fill the device with setContacts and choose the user's answer with
// setUserAnswer; resetDevice gives a fresh device.
class AddressBook {
  public:
    enum class AuthorizationStatus { NotDetermined, Denied, Authorized };
    using AccessCompletion = std::function<void(bool granted)>;

    static AddressBook& shared();
    ~AddressBook();

    AuthorizationStatus authorizationStatus() const;
    // Asks the user the first time; the completion runs on another thread.
    void requestAccess(AccessCompletion completion);
    // nullopt when the address book yields no list at all.
    std::optional<std::vector<AddressBookContact>> allPeople() const;

    // The device's side. nullopt: the address book cannot give a list.
    void setContacts(std::optional<std::vector<AddressBookContact>> contacts);
    // What the user answers when asked.
    void setUserAnswer(bool grants);
    // How often the user was asked.
    int timesAsked() const;
    void resetDevice();

  private:
    AddressBook() = default;
    void joinAnswer();

    mutable std::mutex mutex_;
    std::optional<std::vector<AddressBookContact>> contacts_ = std::vector<AddressBookContact>{};
    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    bool userGrants_ = true;
    int timesAsked_ = 0;
    std::thread answer_;
};

}  // namespace kit
