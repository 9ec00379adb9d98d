#pragma once

#include <string>

#include "account/LoginViewController.h"
#include "kit/clients/PushClient.h"
#include "kit/foundation/UserDefaults.h"
#include "tests/src/account/AccountFixture.h"

// The login screen as the window's root, the push client having issued a registration id.
class LoginFixture : public AccountFixture {
  protected:
    static constexpr const char* registrationId = "reg-77";

    void SetUp() override {
        AccountFixture::SetUp();
        kit::PushClient::shared().setAssignedRegistrationID(registrationId);
        showLogin();
    }

    void showLogin() { login = &show<LoginViewController>("LoginViewController"); }

    // Turns the loop until the screen has read the answer to its command in flight.
    bool waitForReplyRead() {
        return waitFor([this] { return !login->infoConnect; });
    }
    bool showsTabFrame() const {
        auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(window().rootViewController());
        return navigation && !navigation->viewControllers().empty() &&
               navigation->viewControllers().front()->storyboardId == "VantuTabBarViewController";
    }
    static bool userLoggedIn() { return kit::UserDefaults::standardUserDefaults().boolForKey("IsUserLogin"); }

    LoginViewController* login = nullptr;
};
