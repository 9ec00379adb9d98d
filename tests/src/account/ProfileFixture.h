#pragma once

#include <memory>
#include <string>

#include "account/MineViewController.h"
#include "account/ProfileScreens.h"
#include "app/VantuTabBarViewController.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/TableView.h"
#include "net/ToastHook.h"
#include "store/ZQFileCenter.h"
#include "tests/src/account/AccountFixture.h"

// A logged-in user on the tab frame, which starts on the profile tab; the server answers the
// home record with run totals and counts.
class ProfileFixture : public AccountFixture {
  protected:
    static constexpr const char* homeRecord =
        "<rs><rt>0</rt><RunDistance>12.355</RunDistance><RunTime>01:02:03</RunTime>"
        "<RunCalorie>350</RunCalorie><fanscount>7</fanscount><followcount>3</followcount></rs>";

    void SetUp() override {
        AccountFixture::SetUp();
        previousToast_ = ToastHook::install({});
        ZQShowMessage::installAsToastHook();
        registerProfileScreens(kit::Storyboard::main());
        kit::ImagePickerController::resetDevice();
        storeUser("12", "跑者", "旧签名");
        server().reply("getAllInformationById", FakeReply::xml(homeRecord));
    }

    void TearDown() override {
        // A command in flight holds its screen until it is answered: let every one end.
        server().stop();
        device.settle();
        ToastHook::install(previousToast_);
    }

    // Pictures live on the fake server, so nothing leaves the machine.
    std::string pictureUrl(const std::string& name) { return server().baseUrl() + "/pictures/" + name; }

    void storeUser(const std::string& userId, const std::string& name, const std::string& sign) {
        UserInfo user;
        user.userId = userId;
        user.userName = name;
        user.sign = sign;
        user.realName = "张三";
        user.userHead = pictureUrl("head.jpg");
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    }
    static std::shared_ptr<UserInfo> storedUser() { return ZQFileCenter::sharedFileCenter().loadUserInfo(); }

    // What login does: the tab frame in a navigation stack with a hidden bar becomes the root.
    MineViewController& showProfileTab() {
        kit::UserDefaults::standardUserDefaults().setBool("IsUserLogin", true);
        auto frame =
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("VantuTabBarViewController");
        auto navigation = kit::NavigationController::make(frame);
        navigation->setNavigationBarHidden(true, false);
        window().setRootViewController(navigation);
        return *currentProfileTab();
    }
    static MineViewController* currentProfileTab() {
        auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(window().rootViewController());
        auto* frame =
            navigation && !navigation->viewControllers().empty()
                ? dynamic_cast<VantuTabBarViewController*>(navigation->viewControllers().front().get())
                : nullptr;
        return frame ? dynamic_cast<MineViewController*>(frame->viewControllers().at(3).get()) : nullptr;
    }
    static kit::NavigationController& rootNavigation() {
        return dynamic_cast<kit::NavigationController&>(*window().rootViewController());
    }

    // On the login screen after a logout, user "99" ("新人", "新签名") logs in by phone.
    void logInNextUser() {
        server().reply("phoneLogin",
                       FakeReply::xml(reply("<rt>0</rt><userId>99</userId><userName>新人</userName>"
                                            "<sign>新签名</sign>")));
        tap("btnTabLogin");
        type("tfUserPhone", "13800000000");
        type("tfUserPassword", "secret1");
        tap("loginBtn");
    }

    // A control's text inside one row of the screen's table.
    static std::string rowText(kit::TableView& table, int section, int row, const std::string& name) {
        auto* label = inRow(table, section, row, name);
        return label ? label->text() : "<no label>";
    }

  private:
    ToastHook::Presenter previousToast_;
};
