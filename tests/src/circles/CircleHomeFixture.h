#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "circles/GuildInfoReceiver.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/Application.h"
#include "kit/ui/FrontDialog.h"
#include "kit/ui/Image.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "net/UrlPostImg.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/support/PhoneFixture.h"
#include "tests/support/PlaceholderViewController.h"
#include "ui/ZQShowMessage.h"

// Stands in for the member list: keeps the very record it is handed.
class GuildRecordKeeper : public kit::ViewController, public GuildInfoReceiver {
  public:
    void setPassInfo(std::shared_ptr<ZQGuildInfo> info) override { received = std::move(info); }
    std::shared_ptr<ZQGuildInfo> received;
};

// A launched phone with the user "1001" logged in and a navigation stack on the window, ready
// to push the circle screens. Screens of other groups are stand-ins that keep what they get.
class CircleHomeTest : public PhoneFixture {
  protected:
    static constexpr const char* userId = "1001";

    void SetUp() override {
        device.launch();
        kit::ImagePickerController::resetDevice();
        UserInfo user;
        user.userId = userId;
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        auto& storyboard = kit::Storyboard::main();
        storyboard.registerScreen("GuildMemberViewController",
                                  [] { return std::make_shared<GuildRecordKeeper>(); });
        for (const char* id : {"TopicDetailsViewController", "ChatRoomViewController"}) {
            storyboard.registerScreen(id, [id] { return std::make_shared<PlaceholderViewController>(id); });
        }
        navigation = kit::NavigationController::make(std::make_shared<kit::ViewController>());
        navigation->setNavigationBarHidden(true, false);
        kit::Application::shared().keyWindow()->setRootViewController(navigation);
    }

    // Requests still in flight end by their time-outs, so none outlives the test.
    void TearDown() override { device.advance(UrlPostImg::requestTime + 1); }

    template <class Screen, class Prepare>
    std::shared_ptr<Screen> push(const std::string& storyboardId, Prepare prepare) {
        auto screen = std::dynamic_pointer_cast<Screen>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier(storyboardId));
        prepare(*screen);
        navigation->pushViewController(screen, false);
        return screen;
    }

    // A circle as `findSocInfoBySocId` gives it; `state` only for a member.
    static std::shared_ptr<ZQGuildInfo> circle(const std::string& owner, bool member) {
        auto info = std::make_shared<ZQGuildInfo>();
        info->socId = "77";
        info->socName = "晨跑团";
        info->regUserId = owner;
        info->countUser = "12";
        info->cityName = "杭州";
        info->desc = "每天六点";
        if (member) {
            info->state = "1";
        }
        return info;
    }

    // A picture from the camera or the library.
    static std::shared_ptr<kit::Image> photo(double width, double height) {
        return kit::Image::solid({width, height}, kit::Color::rgba(0.2, 0.4, 0.6));
    }
    kit::ImagePickerController* picker() const {
        return dynamic_cast<kit::ImagePickerController*>(device.topScreen());
    }

    ReceivedCommand awaitCommand(const std::string& opType, std::size_t count = 1) {
        EXPECT_TRUE(device.server().waitForCommands(opType, count)) << opType;
        auto commands = device.server().commands(opType);
        return commands.size() >= count ? commands[count - 1] : ReceivedCommand{};
    }

    static std::string alertMessage() {
        auto dialog = kit::UiDriver::frontDialog();
        return dialog ? dialog->message : "";
    }
    static std::string sheetTitle() {
        auto dialog = kit::UiDriver::frontDialog();
        return dialog && dialog->kind() == "sheet" ? dialog->title : "";
    }

    std::shared_ptr<kit::NavigationController> navigation;
};
