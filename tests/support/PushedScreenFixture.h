#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/UiDriver.h"
#include "kit/ui/Window.h"
#include "net/UseUrlConnect.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/support/Device.h"
#include "ui/ZQShowMessage.h"

using Fields = std::vector<std::pair<std::string, std::string>>;

// A launched phone whose user "12" opens screens on a navigation stack of the window, with
// readers of toasts and a short real while for replies that should change nothing.
class PushedScreenFixture : public ::testing::Test {
  protected:
    static constexpr const char* userId = "12";

    void SetUp() override {
        device.launch();
        UserInfo user;
        user.userId = userId;
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        navigation = kit::NavigationController::make(std::make_shared<kit::ViewController>());
        device.delegate().window->setRootViewController(navigation);
    }

    // Commands still in flight end by their time-out, so none outlives the test holding its caller.
    void TearDown() override { device.advance(UseUrlConnect::defaultRequestTime); }

    static bool toastShown(const std::string& text) {
        auto texts = ZQShowMessage::toastTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool waitForToast(const std::string& text) {
        return device.waitFor([&] { return toastShown(text); });
    }
    static void settle() {
        kit::RunLoop::main().runUntil([] { return false; }, 0.3);
    }

    kit::UiDriver& ui() { return device.ui(); }
    FakeServer& server() { return device.server(); }

    Device device;
    std::shared_ptr<kit::NavigationController> navigation;
};
