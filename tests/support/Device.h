#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "kit/foundation/Notification.h"
#include "kit/foundation/ScratchFolder.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Application.h"
#include "kit/ui/UiDriver.h"
#include "tests/support/FakeServer.h"
#include "tests/support/LogRecorder.h"

// A phone for one test: a fresh sandbox home, the manual clock, settings that point at a fake
// server on loopback, the outside clients and the pedometer in their default state, a fresh
// window and the device's time zone. It launches the application as the platform does and acts
// on it as a person and the server would.
class Device {
  public:
    static constexpr const char* timeZone = "Asia/Shanghai";

    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    FakeServer& server() { return *server_; }

    // The state left by an earlier login (YES) or logout (NO); absent on a new phone.
    void setUserLoggedIn(bool loggedIn);
    // Starts the process, from a tapped push when a payload is given, and waits out launch.
    AppDelegate& launch(const kit::Value& pushPayload = {});
    AppDelegate& delegate() { return *AppDelegate::shared(); }

    // The bound of every wait on real I/O: generous, so a busy machine never reaches it.
    static constexpr double ioBoundSeconds = 30.0;

    void advance(double seconds);
    // Turns the run loop until the condition holds, for real I/O; at the bound it fails the test,
    // saying what was still in flight, and returns false.
    bool waitFor(const std::function<bool()>& condition, double realSeconds = ioBoundSeconds);
    // Takes every answer to come without moving the clock: what was sent reaches the server and
    // what the server does not stall is answered. For checks that something does not happen.
    static void settle();

    // A push arriving while the application is in the given state.
    void deliverPush(const kit::Value& payload,
                     kit::Application::State state = kit::Application::State::Active);
    // Another application hands a URL back to us.
    bool openURL(const std::string& url);

    kit::UiDriver& ui() { return driver_; }
    kit::ViewController* topScreen() const { return kit::UiDriver::topScreen(); }
    // The storyboard id or class name of the top screen ("" when none).
    std::string topScreenName() const;
    // Title and message of the alert in front ("" when none).
    std::string frontAlertTitle() const;

    // Every notification of that name posted from now on.
    std::shared_ptr<std::vector<kit::Notification>> observe(const std::string& name);
    // The log lines recorded since the phone was made.
    const LogRecorder& log() const { return log_; }

  private:
    // First made, last gone: everything below may still write into it while it goes.
    kit::ScratchFolder home_{"device"};
    LogRecorder log_;
    std::unique_ptr<FakeServer> server_;
    kit::UiDriver driver_;
    std::vector<std::shared_ptr<void>> observers_;
};
