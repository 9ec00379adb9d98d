#pragma once

#include <gtest/gtest.h>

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
#include "tests/support/PhoneFixture.h"
#include "ui/ZQShowMessage.h"

// A launched phone whose user "12" opens screens on a navigation stack of the window.
class PushedScreenFixture : public PhoneFixture {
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

    std::shared_ptr<kit::NavigationController> navigation;
};
