#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "chat/ChatHomeViewController.h"
#include "chat/ChatPushRole.h"
#include "kit/clients/MapManager.h"
#include "kit/clients/PushClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "runs/StepCountStarter.h"
#include "tests/src/app/AppTestSupport.h"
#include "ui/FrameHandles.h"
#include "ui/RegisteredScreen.h"

namespace {

constexpr double shanghaiMidnightOfLaunchDay = 1767542400;  // 2026-01-05 00:00 +08:00

class LaunchTest : public ::testing::Test {
  protected:
    // Launch registers the run screens, which install the real step counter: a test that
    // watches the start replaces it after that.
    void watchStepStarts() {
        StepCountStarter::install([this](double date) { stepStarts.push_back(date); });
    }
    void TearDown() override { StepCountStarter::install({}); }

    Device device;
    std::vector<double> stepStarts;
};

kit::Value pushOfType(int type) {
    return kit::Value(kit::Value::Dictionary{{"type", type}});
}

TEST_F(LaunchTest, PreparesTheSharedServicesAndShowsTheRootOnlyAfterTheHold) {
    kit::Application::shared().applicationIconBadgeNumber = 4;
    AppDelegate::applicationMain();
    watchStepStarts();
    AppDelegate& delegate = device.delegate();

    EXPECT_EQ(kit::UserDefaults::standardUserDefaults().stringForKey("voice"), "0");
    ASSERT_TRUE(FrameHandles::current().database);
    EXPECT_TRUE(std::filesystem::exists(kit::Sandbox::documentsPath() / "contacts.db"));
    EXPECT_EQ(kit::WeChatClient::shared().registeredAppId(), "wx0a1b2c3d");
    EXPECT_TRUE(kit::MapManager::shared().startedWithKey("map-key"));
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber, 0);
    kit::PushClient& push = kit::PushClient::shared();
    EXPECT_EQ(push.notificationTypes(), 7);
    EXPECT_TRUE(push.isSetUp());
    EXPECT_TRUE(delegate.launchDic.isNil());

    // Held: nothing is shown and the steps are not started yet.
    device.advance(1.4);
    EXPECT_FALSE(delegate.isLaunchFinished());
    EXPECT_EQ(delegate.window->rootViewController(), nullptr);
    EXPECT_TRUE(stepStarts.empty());

    device.advance(0.1);
    EXPECT_TRUE(delegate.isLaunchFinished());
    EXPECT_EQ(device.topScreenName(), "LoginViewController");
    ASSERT_EQ(stepStarts.size(), 1u);
    EXPECT_DOUBLE_EQ(stepStarts[0], shanghaiMidnightOfLaunchDay);
}

// What one launch handed its screens is not the next one's: a screen still registered in a role
// is not routed to, and a WeChat Pay answer acts only for a request this launch sent.
TEST_F(LaunchTest, ARelaunchKeepsNoRegisteredScreenNorPaymentWait) {
    device.launch();
    auto chat = std::make_shared<PlaceholderViewController>("ChatViewController");
    RegisteredScreen<ChatPushRole>::shared().set(*chat);
    FrameHandles::current().weChatPaymentsWaiting.add(chat.get(), "wx201", [](int) {});

    device.launch();
    auto paid = device.observe("paySucceed");
    device.openURL(kit::WeChatClient::shared().makePayResponseURL(0, "wx201"));
    device.deliverPush(kit::Value(kit::Value::Dictionary{{"type", 21}, {"userId", "7"}}));

    EXPECT_TRUE(paid->empty());
    EXPECT_TRUE(chat->receivedCalls().empty());
}

TEST_F(LaunchTest, KeepsAVoiceAlreadyChosen) {
    kit::UserDefaults::standardUserDefaults().setObject("voice", "1");
    device.launch();
    EXPECT_EQ(kit::UserDefaults::standardUserDefaults().stringForKey("voice"), "1");
}

TEST_F(LaunchTest, KeepsTheLaunchingPushAndHandsTheOptionsToThePushClient) {
    kit::Value payload = pushOfType(25);
    device.launch(payload);
    EXPECT_EQ(device.delegate().launchDic, payload);
    EXPECT_EQ(kit::PushClient::shared().launchOptions()[AppDelegate::launchOptionsRemoteNotificationKey],
              payload);
}

TEST_F(LaunchTest, AFailedMapStartIsLoggedAndLaunchGoesOn) {
    kit::MapManager::shared().setStartFails(true);
    device.setUserLoggedIn(true);
    device.launch();
    EXPECT_TRUE(device.log().hasLine("manager start failed"));
    EXPECT_NE(tabFrame(device), nullptr);
}

TEST_F(LaunchTest, TheMapLibrarysNetworkStateIsLogged) {
    device.launch();
    device.advance(0);
    EXPECT_TRUE(device.log().hasLine("联网成功"));
}

// The login state chooses the root, and whether the push that launched the application is
// routed when the tab frame first appears.
struct LaunchPushCase {
    const char* name;
    std::optional<bool> loggedIn;
    bool frameIsRoot;
    int pushType;
    const char* topScreen;
};

class LaunchPushTest : public LaunchTest, public ::testing::WithParamInterface<LaunchPushCase> {};

TEST_P(LaunchPushTest, RoutesTheLaunchPushOnceWhenTheFrameFirstAppears) {
    const LaunchPushCase& c = GetParam();
    if (c.loggedIn) {
        device.setUserLoggedIn(*c.loggedIn);
    }
    device.launch(pushOfType(c.pushType));
    ASSERT_EQ(tabFrame(device) != nullptr, c.frameIsRoot);
    if (!c.frameIsRoot) {
        EXPECT_EQ(device.topScreenName(), "LoginViewController");
        showTabFrame(device);
    }
    EXPECT_TRUE(rootNavigation(device)->navigationBarHidden);
    // The profile tab answers a new-fan push by opening its fans list; the circles hub, loaded for
    // it, answers a chat push by opening the messages screen.
    EXPECT_EQ(device.topScreenName(), c.topScreen);

    // Later appearances of the frame route nothing.
    showTabFrame(device);
    EXPECT_EQ(device.topScreenName(), "MineViewController");
}

INSTANTIATE_TEST_SUITE_P(
    States, LaunchPushTest,
    ::testing::Values(LaunchPushCase{"NewPhone", std::nullopt, false, 25, "MineViewController"},
                      LaunchPushCase{"LoggedOut", false, false, 25, "FansViewController"},
                      LaunchPushCase{"LoggedIn", true, true, 25, "FansViewController"},
                      LaunchPushCase{"LoggedInChatMessage", true, true, 21, "ChatHomeViewController"},
                      LaunchPushCase{"LoggedOutChatMessage", false, false, 21, "ChatHomeViewController"},
                      LaunchPushCase{"LoggedInFriendListChange", true, true, 22, "ChatHomeViewController"},
                      LaunchPushCase{"LoggedInFriendRequest", true, true, 23, "ChatHomeViewController"},
                      LaunchPushCase{"LoggedInFriendListRefresh", true, true, 24, "MineViewController"}),
    [](const auto& info) { return std::string(info.param.name); });

// Launched from a chat push before the circles tab was ever shown: the messages screen opens on
// the push's pane over the frame, which still shows the profile tab beneath it.
TEST_F(LaunchTest, AChatLaunchPushOpensTheMessagesScreenOnItsPane) {
    const std::pair<int, std::int64_t> panes[] = {{21, 0}, {22, 1}, {23, 2}};
    for (const auto& [type, pane] : panes) {
        device.setUserLoggedIn(true);
        device.launch(pushOfType(type));
        auto* messages = dynamic_cast<ChatHomeViewController*>(device.topScreen());
        ASSERT_NE(messages, nullptr) << type;
        EXPECT_EQ(messages->passFlag, pane) << type;
        EXPECT_EQ(tabFrame(device)->selectedIndex(), VantuTabBarViewController::profileTab) << type;
        rootNavigation(device)->popViewControllerAnimated(false);
        EXPECT_EQ(device.topScreenName(), "MineViewController") << type;
    }
}

TEST_F(LaunchTest, AnActivityLaunchPushOpensTheUsersActivities) {
    device.setUserLoggedIn(true);
    kit::Application::shared().applicationIconBadgeNumber = 3;
    device.launch(pushOfType(51));
    EXPECT_EQ(device.topScreenName(), "MyActivityViewController");
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber, 0);
}

TEST_F(LaunchTest, ALaterPushReplacesTheOneReleasedAtTheFrame) {
    device.setUserLoggedIn(false);
    device.launch(pushOfType(25));
    device.deliverPush(pushOfType(51), kit::Application::State::Active);
    showTabFrame(device);
    // The released new-fan push was replaced: the profile tab never opened its fans list.
    for (const auto& screen : rootNavigation(device)->viewControllers()) {
        EXPECT_NE(screen->className(), "FansViewController");
    }
    EXPECT_EQ(device.topScreenName(), "MyActivityViewController");
}

TEST_F(LaunchTest, EnteringTheForegroundClearsTheBadgeAndTheLocalNotifications) {
    device.launch();
    auto& application = kit::Application::shared();
    application.applicationIconBadgeNumber = 9;
    application.scheduleLocalNotification({kit::RunLoop::main().now() + 60, "Time to run"});
    device.delegate().applicationWillEnterForeground();
    EXPECT_EQ(application.applicationIconBadgeNumber, 0);
    EXPECT_TRUE(application.scheduledLocalNotifications().empty());
}

struct StartOfDayCase {
    const char* name;
    const char* zone;
    double time;
    double expected;
};

class StartOfDayTest : public ::testing::TestWithParam<StartOfDayCase> {
  protected:
    void TearDown() override { icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(Device::timeZone)); }
};

TEST_P(StartOfDayTest, IsTheFirstInstantOfTheLocalDay) {
    const StartOfDayCase& c = GetParam();
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(c.zone));
    EXPECT_DOUBLE_EQ(AppDelegate::startOfLocalDay(c.time), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, StartOfDayTest,
    ::testing::Values(StartOfDayCase{"Afternoon", "Asia/Shanghai", 1767603600, 1767542400},
                      StartOfDayCase{"JustAfterMidnight", "Asia/Shanghai", 1767543000, 1767542400},
                      StartOfDayCase{"DaylightSavingAfterMidnight", "America/New_York", 1772985600,
                                     1772946000},
                      // Clocks jumped from 00:00 to 01:00: the day starts at 01:00.
                      StartOfDayCase{"SkippedMidnight", "America/Sao_Paulo", 1541340000, 1541300400}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
