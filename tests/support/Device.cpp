/*
 * Sets up a simulated phone for a test and takes it down again. The constructor gives the process
 * a fresh home, a manual clock, settings and a fake server, and the destructor ends what the test
 * left behind. In between, a test launches the app, moves the clock, waits in real time for the
 * network, delivers pushes and links, and asks what is on top. Nearly all of this state sits in
 * process-wide singletons, so two devices must not live at the same time.
 */
#include "tests/support/Device.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include "kit/clients/Clients.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/PendingWork.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/Settings.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/ImagePickerController.h"
#include "kit/services/Pedometer.h"
#include "kit/ui/FrontDialog.h"
#include "kit/ui/Storyboard.h"
#include "net/InFlightRequests.h"

Device::Device() {
    kit::Sandbox::setHome(home_.path());
    kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
    // adoptDefault takes ownership of the zone, so it is not deleted here.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(timeZone));
    kit::Settings& settings = kit::Settings::shared();
    settings.clear();
    settings.set("wechat.appId", "wx0a1b2c3d");
    settings.set("wechat.description", "vantu");
    settings.set("qq.appId", "1104000000");
    settings.set("map.key", "map-key");
    settings.set("push.appKey", "push-key");
    settings.set("weibo.siteUrl", "http://weibo.example");
    // The server has to be running before its address can go into the settings, and clear() has to
    // come before both, or it would wipe the address.
    server_ = std::make_unique<FakeServer>();
    settings.set("makerSite.baseUrl", server_->baseUrl());
    kit::Clients::resetForTesting();
    kit::Pedometer::resetDevice();
    kit::ImagePickerController::resetDevice();
    kit::Application::shared().reset();
}

Device::~Device() {
    // What the test left in flight (a write keeps its screen alive) ends with the device.
    InFlightRequests::cancelAll();
    kit::Application::shared().reset();
    kit::Storyboard::main().clear();
    // Observers are registered under the owner tokens made by observe(), so they are removed by
    // the same pointers.
    for (const auto& observer : observers_) {
        kit::NotificationCenter::defaultCenter().removeObserver(observer.get());
    }
    // The process ends with the device: the next test's starts with nothing in memory.
    kit::ProcessMemory::forget();
    server_.reset();
    kit::Clients::resetForTesting();
    kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
}

void Device::setUserLoggedIn(bool loggedIn) {
    kit::UserDefaults::standardUserDefaults().setBool("IsUserLogin", loggedIn);
}

// Without a payload the options stay nil, as in a plain start; with one, it is nested under the
// remote notification key. The clock then moves past the launch hold, so the caller gets the app
// after it.
AppDelegate& Device::launch(const kit::Value& pushPayload) {
    kit::Value options;
    if (!pushPayload.isNil()) {
        options.set(AppDelegate::launchOptionsRemoteNotificationKey, pushPayload);
    }
    AppDelegate::applicationMain(options);
    advance(AppDelegate::launchHoldSeconds);
    return delegate();
}

void Device::advance(double seconds) {
    kit::RunLoop::main().advance(seconds);
}

// Bounded by real time, unlike advance(), which moves the manual clock. A timeout records a
// failure but does not stop the test, so a caller that depends on the condition should check the
// result.
bool Device::waitFor(const std::function<bool()>& condition, double realSeconds) {
    if (kit::RunLoop::main().runUntil(condition, realSeconds)) {
        return true;
    }
    ADD_FAILURE() << "the awaited condition did not hold within " << realSeconds
                  << " s of real time; in flight: " << kit::PendingWork::describe(kit::PendingWork::counts());
    return false;
}

void Device::settle() {
    EXPECT_TRUE(kit::PendingWork::settle(ioBoundSeconds))
        << "the network did not settle within " << ioBoundSeconds
        << " s of real time: " << kit::PendingWork::describe(kit::PendingWork::counts());
}

void Device::deliverPush(const kit::Value& payload, kit::Application::State state) {
    // Set before the delivery so that the delegate sees this state, and left in place afterwards.
    kit::Application::shared().applicationState = state;
    delegate().didReceiveRemoteNotification(payload, {});
}

bool Device::openURL(const std::string& url) {
    return delegate().openURL(url);
}

// The storyboard id comes first, the class name stands in when it is empty, and no screen gives
// "".
std::string Device::topScreenName() const {
    kit::ViewController* top = topScreen();
    if (!top) {
        return "";
    }
    return top->storyboardId.empty() ? top->className() : top->storyboardId;
}

// Title and message are joined with nothing between them: "A" and "b" read as "Ab".
std::string Device::frontAlertTitle() const {
    auto dialog = kit::UiDriver::frontDialog();
    return dialog ? dialog->title + dialog->message : "";
}

// The returned list is shared with the observer, so it goes on filling after this call. The owner
// is a mere token for identity; observers_ keeps it alive until the destructor removes the
// observer by it.
std::shared_ptr<std::vector<kit::Notification>> Device::observe(const std::string& name) {
    auto received = std::make_shared<std::vector<kit::Notification>>();
    auto owner = std::make_shared<int>(0);
    kit::NotificationCenter::defaultCenter().addObserver(
        owner, name,
        [received](const kit::Notification& notification) { received->push_back(notification); });
    observers_.push_back(owner);
    return received;
}
