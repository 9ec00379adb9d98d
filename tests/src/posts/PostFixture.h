#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/support/PhoneFixture.h"
#include "ui/ZQShowMessage.h"

// What the post list and post screen fixtures start from: a launched phone whose logged-in
// user is "1001", and a navigation stack without bar on the window over the given first screen.
class PostFixture : public PhoneFixture {
  protected:
    static constexpr const char* userId = "1001";

    // The first screen is made once the phone has launched.
    void launch(const std::function<std::shared_ptr<kit::ViewController>()>& root,
                const std::string& userHead = "") {
        device.launch();
        UserInfo user;
        user.userId = userId;
        if (!userHead.empty()) {
            user.userHead = userHead;
        }
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        navigation = kit::NavigationController::make(root());
        navigation->setNavigationBarHidden(true, false);
        device.delegate().window->setRootViewController(navigation);
    }

    void waitFor(const std::function<bool()>& condition) { ASSERT_TRUE(device.waitFor(condition)); }
    void waitForToast(const std::string& text) {
        waitFor([&] { return toastShown(text); });
    }

    std::shared_ptr<kit::NavigationController> navigation;
};
