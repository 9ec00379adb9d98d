/*
 * Sends remote notifications through the application delegate and checks which screen is called,
 * with which argument, and which screen ends on top. The hub and the messages screen are replaced
 * in the storyboard by placeholders that record calls, and the chat is a placeholder pushed by
 * hand, while the profile tab stays real. A table case opens its screens first, then sets the
 * application state, delivers the push and compares the recordings. The tests after the table
 * reuse the same set-up to look at how long a screen stays registered.
 */
#include <gtest/gtest.h>

#include "chat/ChatHomePushRole.h"
#include "chat/ChatPushRole.h"
#include "kit/clients/PushClient.h"
#include "tests/src/app/AppTestSupport.h"
#include "ui/RegisteredScreen.h"

namespace {

using State = kit::Application::State;

// Which screens are registered when the push arrives.
enum class Open { Nothing, Hub, ChatHome, Chat };

// One row of the routing table. The type is a kit::Value rather than an int because rows also pass
// it as text ("23") or leave it nil. Each expected call is written as the method name followed by
// its argument, and an empty list means the screen must not be called or was not opened at all.
struct PushCase {
    const char* name;
    kit::Value type;
    State state;
    Open open;
    std::vector<std::string> hubCalls;
    std::vector<std::string> chatHomeCalls;
    std::vector<std::string> chatCalls;
    const char* topScreen;
};

class PushRoutingTest : public ::testing::TestWithParam<PushCase> {
  protected:
    // Routing is checked against stand-ins that record what they are called with.
    void SetUp() override {
        // The login flag is set before the launch, and the placeholders are registered before the
        // frame is shown, because hub() expects the frame's first tab to be a placeholder already.
        device.setUserLoggedIn(true);
        device.launch();
        for (const char* id : {"GuildInteractionViewController", "ChatHomeViewController"}) {
            kit::Storyboard::main().registerScreen(
                id, [name = std::string(id)] { return std::make_shared<PlaceholderViewController>(name); });
        }
        showTabFrame(device);
    }

    PlaceholderViewController* hub() { return tabScreen(device, 0); }

    // The hub shown once, then the messages screen or a chat opened over the frame as the real
    // screens open them.
    void open(Open what) {
        // Returning before the tap leaves the hub unshown, so the profile tab the frame starts on
        // is still the top screen.
        if (what == Open::Nothing) {
            return;
        }
        ASSERT_TRUE(device.ui().tap("tabButton0"));
        if (what == Open::ChatHome) {
            // The cast gives null if the segue ended on some other screen. callsOf() would then
            // report no calls, and a case that expects one fails.
            ASSERT_TRUE(hub()->performSegueWithIdentifier("GuildInteractionPushChat"));
            chatHome = dynamic_cast<PlaceholderViewController*>(device.topScreen());
        } else if (what == Open::Chat) {
            auto screen = std::make_shared<PlaceholderViewController>("ChatViewController");
            // The friend of the open chat is u7, the same id payload() puts under msg, so the
            // default payload counts as a message for this chat.
            screen->setProperty("info", kit::Value(kit::Value::Dictionary{{"c_userId", "u7"}}));
            rootNavigation(device)->pushViewController(screen, false);
            // Only a plain pointer is kept. The navigation controller the screen was pushed onto
            // keeps it alive after the local shared pointer is gone.
            chat = screen.get();
        }
    }

    // A screen that was not opened reads as one without calls, so the table can write {} for it
    // without a special case.
    static std::vector<std::string> callsOf(PlaceholderViewController* screen) {
        return screen ? screen->receivedCalls() : std::vector<std::string>{};
    }

    Device device;
    // Both pointers stay null until open() sets the one its argument names, and neither owns its
    // screen.
    PlaceholderViewController* chatHome = nullptr;
    PlaceholderViewController* chat = nullptr;
};

// The two user ids differ on purpose of the checks: u8 lies at the top level and u7 under msg. The
// recorded argument therefore tells which one was used. In the background the open chat is called
// with u7, while in the active state it is called with u8.
kit::Value payload(const kit::Value& type) {
    return kit::Value(kit::Value::Dictionary{
        {"type", type},
        {"userId", "u8"},
        {"msg", kit::Value(kit::Value::Dictionary{{"userId", "u7"}})},
    });
}

TEST_P(PushRoutingTest, ReachesTheRegisteredScreenTheTypeAndStateCallFor) {
    const PushCase& c = GetParam();
    open(c.open);
    // Starting from 5 makes both outcomes visible: an active application must keep the 5, any
    // other state must bring it to 0.
    kit::Application::shared().applicationIconBadgeNumber = 5;
    bool completed = false;
    // Set after open(), so the screens are opened before the state changes and the push is what
    // meets it.
    kit::Application::shared().applicationState = c.state;
    device.delegate().didReceiveRemoteNotification(payload(c.type), [&](AppDelegate::FetchResult result) {
        completed = result == AppDelegate::FetchResult::NewData;
    });

    // Nothing waits here, so the completion handler has to run, with NewData, before the
    // delegate's method returns. This holds even for a push without a type.
    EXPECT_TRUE(completed);
    EXPECT_EQ(device.delegate().launchDic, payload(c.type));
    EXPECT_EQ(kit::PushClient::shared().handledNotifications().size(), 1u);
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber, c.state == State::Active ? 5 : 0);
    EXPECT_EQ(callsOf(hub()), c.hubCalls);
    EXPECT_EQ(callsOf(chatHome), c.chatHomeCalls);
    EXPECT_EQ(callsOf(chat), c.chatCalls);
    EXPECT_EQ(device.topScreenName(), c.topScreen);
}

constexpr State bg = State::Background;
constexpr State fg = State::Active;
const char* const hubTop = "GuildInteractionViewController";
const char* const mineTop = "MineViewController";
const char* const chatHomeTop = "ChatHomeViewController";
const char* const chatTop = "ChatViewController";

// For type 21 in the background the call goes to the open chat, else to the messages screen, else
// to the hub. Types 22, 23 and 24 reach the messages screen with arguments 1, 2 and 1, yet 24 at
// the hub calls nothing. In the active state, types 21 and 22 at the hub give pushNotifiShowHint
// without an argument, and a hub not yet shown gets no call. Case names become test names, so they
// must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Pushes, PushRoutingTest,
    ::testing::Values(
        // Opened from the notification (not active).
        PushCase{"ChatMessageForTheOpenChat",
                 21,
                 bg,
                 Open::Chat,
                 {},
                 {},
                 {"pushNotifiUpdataMessage: u7"},
                 chatTop},
        PushCase{"ChatMessageInTheMessagesScreen",
                 21,
                 bg,
                 Open::ChatHome,
                 {},
                 {"backGroundPushNotifi: 0"},
                 {},
                 chatHomeTop},
        PushCase{"ChatMessageAtTheHub", 21, bg, Open::Hub, {"backGroundChatPushNotify: 0"}, {}, {}, hubTop},
        // The frame loads the hub, never shown yet, for the push.
        PushCase{"ChatMessageBeforeTheHubWasShown",
                 21,
                 bg,
                 Open::Nothing,
                 {"backGroundChatPushNotify: 0"},
                 {},
                 {},
                 mineTop},
        PushCase{"FriendRequestBeforeTheHubWasShown",
                 23,
                 bg,
                 Open::Nothing,
                 {"backGroundChatPushNotify: 2"},
                 {},
                 {},
                 mineTop},
        PushCase{"ActiveChatMessageBeforeTheHubWasShown", 21, fg, Open::Nothing, {}, {}, {}, mineTop},
        PushCase{"FriendListInTheMessagesScreen",
                 22,
                 bg,
                 Open::ChatHome,
                 {},
                 {"pushNotifiChatHomeShowHint: 1"},
                 {},
                 chatHomeTop},
        PushCase{"FriendListAtTheHub", 22, bg, Open::Hub, {"backGroundChatPushNotify: 1"}, {}, {}, hubTop},
        PushCase{"FriendRequestInTheMessagesScreen",
                 23,
                 bg,
                 Open::ChatHome,
                 {},
                 {"pushNotifiChatHomeShowHint: 2"},
                 {},
                 chatHomeTop},
        PushCase{"FriendRequestAsTextAtTheHub",
                 "23",
                 bg,
                 Open::Hub,
                 {"backGroundChatPushNotify: 2"},
                 {},
                 {},
                 hubTop},
        PushCase{"FriendListRefreshInTheMessagesScreen",
                 24,
                 bg,
                 Open::ChatHome,
                 {},
                 {"pushNotifiChatHomeShowHint: 1"},
                 {},
                 chatHomeTop},
        PushCase{"FriendListRefreshAtTheHub", 24, bg, Open::Hub, {}, {}, {}, hubTop},
        // The profile tab is the real screen: it answers by opening its fans list.
        PushCase{"NewFan", 25, bg, Open::Nothing, {}, {}, {}, "FansViewController"},
        PushCase{"ActivityNotice", 51, bg, Open::Nothing, {}, {}, {}, "MyActivityViewController"},
        PushCase{"NoType", kit::Value(), bg, Open::Hub, {}, {}, {}, hubTop},
        // While the user is in the application.
        PushCase{"ActiveChatMessageGoesToTheOpenChatUncompared",
                 21,
                 fg,
                 Open::Chat,
                 {},
                 {},
                 {"pushNotifiUpdataMessage: u8"},
                 chatTop},
        PushCase{"ActiveChatMessageInTheMessagesScreen",
                 21,
                 fg,
                 Open::ChatHome,
                 {},
                 {"pushNotifiChatHomeShowHint: 0"},
                 {},
                 chatHomeTop},
        PushCase{"ActiveChatMessageAtTheHub", 21, fg, Open::Hub, {"pushNotifiShowHint"}, {}, {}, hubTop},
        PushCase{"ActiveFriendListWhileChatting", 22, fg, Open::Chat, {}, {}, {}, chatTop},
        PushCase{"ActiveFriendListAtTheHub", 22, fg, Open::Hub, {"pushNotifiShowHint"}, {}, {}, hubTop},
        PushCase{"ActiveFriendRequestInTheMessagesScreen",
                 23,
                 fg,
                 Open::ChatHome,
                 {},
                 {"pushNotifiChatHomeShowHint: 2"},
                 {},
                 chatHomeTop},
        PushCase{"ActiveFriendListRefreshAtTheHub", 24, fg, Open::Hub, {}, {}, {}, hubTop},
        PushCase{"ActiveNewFan", 25, fg, Open::Nothing, {}, {}, {}, mineTop},
        PushCase{"ActiveActivityNotice", 51, fg, Open::Nothing, {}, {}, {}, mineTop}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes over SetUp() and open() for tests without a table row. GetParam() must not be called in
// them, since a TEST_F has no parameter.
class PushRegistrationTest : public PushRoutingTest {};

TEST_F(PushRegistrationTest, AChatMessageForAnotherFriendChangesNothing) {
    open(Open::Chat);
    kit::Value other = payload(21);
    // Replaces msg so that its id, u9, no longer equals the open chat's u7. The push must then be
    // dropped, not passed on to the hub, although the hub has been shown.
    other.mutableDictionary()["msg"] = kit::Value(kit::Value::Dictionary{{"userId", "u9"}});
    device.deliverPush(other, State::Inactive);
    EXPECT_TRUE(chat->receivedCalls().empty());
    EXPECT_TRUE(hub()->receivedCalls().empty());
}

TEST_F(PushRegistrationTest, TheChatScreensAreRegisteredOnlyWhileOnScreen) {
    open(Open::ChatHome);
    EXPECT_TRUE(RegisteredScreen<ChatHomePushRole>::shared());
    rootNavigation(device)->popViewControllerAnimated(false);
    EXPECT_FALSE(RegisteredScreen<ChatHomePushRole>::shared());
    // With the messages screen popped, type 22 falls to the hub with argument 1. While that screen
    // was open, the same push would have gone there instead.
    device.deliverPush(payload(22), State::Background);
    EXPECT_EQ(hub()->receivedCalls(), std::vector<std::string>{"backGroundChatPushNotify: 1"});
}

TEST_F(PushRegistrationTest, AScreenThatIsGoneIsNeverCalled) {
    ASSERT_TRUE(device.ui().tap("tabButton0"));
    {
        auto chatScreen = std::make_shared<PlaceholderViewController>("ChatViewController");
        // The local shared pointer is the owner here, so the screen is destroyed at the closing
        // brace while its registration was made just before. The push must then take the hub's
        // route, as if no chat had been opened.
        RegisteredScreen<ChatPushRole>::shared().set(*chatScreen);
    }
    device.deliverPush(payload(21), State::Background);
    EXPECT_EQ(hub()->receivedCalls(), std::vector<std::string>{"backGroundChatPushNotify: 0"});
}

TEST_F(PushRegistrationTest, TheDeviceTokenGoesToThePushClientUnchanged) {
    // The length is given explicitly and the last byte, 0xff, is not valid UTF-8, so a token
    // treated as text on the way would no longer compare equal.
    device.delegate().didRegisterForRemoteNotificationsWithDeviceToken(std::string("\x01\x02\xff", 3));
    EXPECT_EQ(kit::PushClient::shared().deviceToken(), std::string("\x01\x02\xff", 3));
}

}  // namespace
