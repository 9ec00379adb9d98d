#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "circles/GuildCreateSuccessReceiver.h"
#include "circles/GuildInteractionViewController.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "net/UseUrlConnect.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/support/PhoneFixture.h"
#include "tests/support/PlaceholderViewController.h"
#include "ui/ZQShowMessage.h"

// The circle creation form as the circles home opens it: keeps the block it is handed.
class CreationStandIn : public kit::ViewController, public GuildCreateSuccessReceiver {
  public:
    std::string className() const override { return "GuildCreateViewController"; }
    void createGuildSuccess(std::function<void()> block) override { createBlock = std::move(block); }
    std::function<void()> createBlock;
};

// A logged-in phone on the tab frame. The screens the circle lists open in other groups are
// stand-ins that record what they are handed.
class HubTest : public PhoneFixture {
  protected:
    static constexpr const char* userId = "1001";
    static constexpr const char* emptyReply = "<rs></rs>";

    void SetUp() override {
        UserInfo user;
        user.userId = userId;
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        device.setUserLoggedIn(true);
        device.server().reply("getTopicBanner", FakeReply::xml(emptyReply));
        device.server().reply("getAllRedPoint", FakeReply::xml(emptyReply));
        device.launch();
        kit::Storyboard& storyboard = kit::Storyboard::main();
        for (const char* id : {"GuildDetailsViewController", "SeekTypeViewController",
                               "ChatHomeViewController", "PersonInfoViewController"}) {
            storyboard.registerScreen(
                id, [name = std::string(id)] { return std::make_shared<PlaceholderViewController>(name); });
        }
        storyboard.registerScreen("GuildCreateViewController",
                                  [] { return std::make_shared<CreationStandIn>(); });
    }

    // Commands still in flight end by their time-out, so none outlives the test holding its caller.
    void TearDown() override { device.advance(UseUrlConnect::defaultRequestTime); }

    // The user opens the circles tab.
    GuildInteractionViewController& openHub() {
        EXPECT_TRUE(device.ui().tap("tabButton0"));
        auto* hub = dynamic_cast<GuildInteractionViewController*>(device.topScreen());
        EXPECT_NE(hub, nullptr);
        return *hub;
    }

    template <class Screen>
    Screen* top() {
        return dynamic_cast<Screen*>(device.topScreen());
    }
    PlaceholderViewController* standIn() { return top<PlaceholderViewController>(); }

    void waitFor(const std::function<bool()>& condition) { ASSERT_TRUE(device.waitFor(condition)); }
    void waitForCommands(const std::string& opType, std::size_t count = 1) {
        ASSERT_TRUE(device.server().waitForCommands(opType, count)) << opType;
    }
};
