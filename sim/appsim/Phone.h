#pragma once

#include <map>
#include <string>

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
    void deliverPush(const kit::Value& payload);
    bool openURL(const std::string& url);
    bool setInstalled(const std::string& app, bool installed);

    kit::UiDriver& ui() { return driver_; }

  private:
    void stopProcess();

    kit::UiDriver driver_;
    std::map<std::string, bool> installed_;
    bool running_ = false;
};
