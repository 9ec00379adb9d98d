#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/ui/UiDriver.h"

// The phone the simulator drives: the application's process on the run loop's manual clock, and
// the device around it (the outside applications installed) that outlives a relaunch. The
// sandbox and the settings are set before it is made.
class Phone {
  public:
    // How long the loop waits in real time for results of other threads (HTTP, pedometer): it
    // stops once nothing arrived for the quiet time, or at the bound.
    static constexpr double quietSeconds = 0.15;
    static constexpr double settleBoundSeconds = 3.0;

    Phone();
    ~Phone();
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    bool isRunning() const { return running_; }
    // Starts the process, from a tapped push when a payload is given, and waits out launch.
    void launch(const kit::Value& pushPayload = {});
    // The system kills the process (nothing saved) and it starts again on the same sandbox.
    void relaunch();

    // Moves the clock, then takes what other threads delivered.
    void wait(double seconds);
    // Runs what is posted and due now, without waiting.
    void drain();
    // Waits in real time for what other threads are about to post, running it as it arrives.
    void settle();

    // The button of the tab frame around the top screen.
    kit::UiResult tapTab(int index);
    // Pops the top screen off its navigation stack.
    kit::UiResult back();
    // A push while the application is in front, or, in the background, the user tapping it.
    void deliverPush(const kit::Value& payload);
    bool openURL(const std::string& url);
    bool setInstalled(const std::string& app, bool installed);

    // The application leaves the front (the home button) and comes back to it.
    kit::UiResult enterBackground();
    kit::UiResult enterForeground();

    // The picture picker in front gets `count` new pictures of the camera roll; 0 cancels it.
    kit::UiResult pick(int count);
    // What the address book holds (name and phone number a person), or the user refusing access.
    struct Contact {
        std::string name;
        std::string phone;
    };
    void fillAddressBook(const std::vector<Contact>& contacts);
    void refuseAddressBook();
    // WeChat answers the authorisation request waiting: with a code when granted, else denied.
    kit::UiResult answerWeChatLogin(const std::optional<std::string>& code);
    // The payment application in front answers with that result code.
    kit::UiResult finishAlipayPayment(const std::string& resultStatus);
    kit::UiResult finishWeChatPayment(int errCode);

    kit::UiDriver& ui() { return driver_; }

  private:
    void stopProcess();

    kit::UiDriver driver_;
    std::map<std::string, bool> installed_;
    bool running_ = false;
    // Requests of the outside applications this process already had answered.
    std::size_t answeredWeChatLogins_ = 0;
    std::size_t answeredWeChatPayments_ = 0;
    // The next picture of the camera roll; it keeps going across relaunches.
    int nextPicture_ = 0;
};
