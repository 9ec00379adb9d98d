/*
 * Simulates the device's contacts and the access question in memory. requestAccess settles the
 * status on first use and reports it from a thread, and allPeople filters the contacts by that
 * status. A mutex guards the state, while joinAnswer keeps at most one answer thread outstanding.
 */
#include "kit/services/AddressBook.h"

#include <utility>

#include "kit/foundation/PendingWork.h"

namespace kit {

AddressBook& AddressBook::shared() {
    static AddressBook book;
    return book;
}

AddressBook::~AddressBook() {
    joinAnswer();
}

void AddressBook::joinAnswer() {
    if (answer_.joinable()) {
        answer_.join();
    }
}

AddressBook::AuthorizationStatus AddressBook::authorizationStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void AddressBook::requestAccess(AccessCompletion completion) {
    bool granted;
    {
        std::lock_guard lock(mutex_);
        if (status_ == AuthorizationStatus::NotDetermined) {
            ++timesAsked_;
            status_ = userGrants_ ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
        }
        granted = status_ == AuthorizationStatus::Authorized;
    }
    // Waits for the previous completion, because assigning to a thread that is still joinable ends
    // the program.
    joinAnswer();
    // The pending-work token is taken before the thread starts and lives as long as the closure.
    answer_ = std::thread([completion = std::move(completion), granted, counted = PendingWork::begin()] {
        if (completion) {
            completion(granted);
        }
    });
}

std::optional<std::vector<AddressBookContact>> AddressBook::allPeople() const {
    std::lock_guard lock(mutex_);
    // A missing list stays nullopt even without access; only an existing one is hidden as empty.
    if (contacts_ && status_ != AuthorizationStatus::Authorized) {
        return std::vector<AddressBookContact>{};
    }
    return contacts_;
}

void AddressBook::setContacts(std::optional<std::vector<AddressBookContact>> contacts) {
    std::lock_guard lock(mutex_);
    contacts_ = std::move(contacts);
}

void AddressBook::setUserAnswer(bool grants) {
    std::lock_guard lock(mutex_);
    userGrants_ = grants;
}

int AddressBook::timesAsked() const {
    std::lock_guard lock(mutex_);
    return timesAsked_;
}

void AddressBook::resetDevice() {
    // Joined before locking: a completion that calls back into the address book needs the mutex to
    // finish.
    joinAnswer();
    std::lock_guard lock(mutex_);
    contacts_ = std::vector<AddressBookContact>{};
    status_ = AuthorizationStatus::NotDetermined;
    userGrants_ = true;
    timesAsked_ = 0;
}

}  // namespace kit
