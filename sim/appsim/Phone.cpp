#include "Phone.h"

#include <chrono>
#include <memory>
#include <thread>

#include "app/AppDelegate.h"
#include "kit/clients/Clients.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/FrontDialog.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/View.h"

namespace {

kit::UiResult frontDialogBlocks() {
    if (auto dialog = kit::UiDriver::frontDialog()) {
        return kit::UiResult::failure("an " + dialog->kind() + " is in front: " + dialog->title + " " +
                                      dialog->message);
    }
    return kit::UiResult::success();
}

}  // namespace

Phone::Phone() {
    kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
}

Phone::~Phone() {
    stopProcess();
    kit::Clients::resetForTesting();
}

void Phone::launch(const kit::Value& pushPayload) {
    // A new process: the outside libraries start empty, the device keeps what is installed.
    kit::Clients::resetForTesting();
    for (const auto& [app, installed] : installed_) {
        kit::Clients::setInstalled(app, installed);
    }
    kit::Application::shared().reset();
    kit::Value options;
    if (!pushPayload.isNil()) {
        options.set(AppDelegate::launchOptionsRemoteNotificationKey, pushPayload);
    }
    AppDelegate::applicationMain(options);
    running_ = true;
    wait(AppDelegate::launchHoldSeconds);
}

void Phone::relaunch() {
    stopProcess();
    launch();
}

// Window, screens, timers and pending work go; the clock keeps its time.
void Phone::stopProcess() {
    kit::Application::shared().reset();
    kit::Storyboard::main().clear();
    kit::RunLoop& loop = kit::RunLoop::main();
    loop.reset(std::make_shared<kit::ManualClock>(loop.now()));
    running_ = false;
}

void Phone::wait(double seconds) {
    kit::RunLoop::main().advance(seconds);
    settle();
}

void Phone::drain() {
    while (kit::RunLoop::main().runOnce()) {
    }
}

void Phone::settle() {
    using Clock = std::chrono::steady_clock;
    const auto quiet = std::chrono::duration<double>(quietSeconds);
    const auto bound = Clock::now() + std::chrono::duration<double>(settleBoundSeconds);
    auto lastActivity = Clock::now();
    while (Clock::now() < bound && Clock::now() - lastActivity < quiet) {
        bool ran = false;
        while (kit::RunLoop::main().runOnce()) {
            ran = true;
        }
        if (ran) {
            lastActivity = Clock::now();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

kit::UiResult Phone::tapTab(int index) {
    if (kit::UiResult blocked = frontDialogBlocks(); !blocked) {
        return blocked;
    }
    kit::ViewController* top = kit::UiDriver::topScreen();
    kit::TabBarController* frame = top ? top->tabBarController() : nullptr;
    if (!frame) {
        return kit::UiResult::failure("no tab frame on screen");
    }
    if (frame->tabBar()->isVisible()) {
        return frame->tapTab(index) ? kit::UiResult::success()
                                    : kit::UiResult::failure("tab " + std::to_string(index) + " refused");
    }
    // The frame hides the platform's bar and shows its own buttons in its place.
    return driver_.tap("tabButton" + std::to_string(index));
}

kit::UiResult Phone::back() {
    if (kit::UiResult blocked = frontDialogBlocks(); !blocked) {
        return blocked;
    }
    kit::ViewController* top = kit::UiDriver::topScreen();
    kit::NavigationController* navigation = top ? top->navigationController() : nullptr;
    if (!navigation || !navigation->popViewControllerAnimated(false)) {
        return kit::UiResult::failure("nothing to go back to");
    }
    return kit::UiResult::success();
}

void Phone::deliverPush(const kit::Value& payload) {
    kit::Application::shared().applicationState = kit::Application::State::Active;
    AppDelegate::shared()->didReceiveRemoteNotification(payload, {});
}

bool Phone::openURL(const std::string& url) {
    return AppDelegate::shared()->openURL(url);
}

bool Phone::setInstalled(const std::string& app, bool installed) {
    if (!kit::Clients::setInstalled(app, installed)) {
        return false;
    }
    installed_[app] = installed;
    return true;
}
