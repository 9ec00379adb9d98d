#include <memory>
#include <string>
#include <vector>

#include "tests/src/chat/ChatFixture.h"

namespace {

enum class Screen { FriendChat, Room };

struct UnsentCase {
    Screen screen;
    const char* reply;  // nullptr: the connection closes
    const char* toast;
};

class UnsentTexts : public ChatTest {
  protected:
    // The chat with friend "u2" (else "u3"), the room of circle "s1" (else "s2").
    std::shared_ptr<ChatScreen> open(Screen screen, bool otherConversation = false) {
        if (screen == Screen::FriendChat) {
            return openChat(page({}), otherConversation ? "u3" : friendId);
        }
        const std::size_t fetched = device.server().commands("findChatSociatyList").size();
        auto room = openRoom(otherConversation ? "s2" : "s1", FakeReply::xml(roomList({})));
        waitForCommands("findChatSociatyList", fetched + 1);
        return room;
    }
    static const char* sendOpType(Screen screen) {
        return screen == Screen::FriendChat ? "addMessage" : "sendChatSociaty";
    }
    static const char* textField(Screen screen) { return screen == Screen::FriendChat ? "msgText" : "msg"; }
    // Types the text and sends it; its answer waits.
    void sendHeld(const std::string& opType, const std::string& text, std::size_t sentBefore) {
        ASSERT_TRUE(device.ui().type("inputText", text));
        ASSERT_TRUE(device.ui().tap("senderButton"));
        waitForCommands(opType, sentBefore + 1);
    }
    std::vector<std::string> sentTexts(Screen screen) {
        return device.server().fieldValues(sendOpType(screen), textField(screen));
    }
};

class UnsentMessageTest : public UnsentTexts, public ::testing::WithParamInterface<UnsentCase> {};

// The failed text comes back to the bar as its own draft; what was typed meanwhile waits behind
// it and comes back once it is sent again.
TEST_P(UnsentMessageTest, TheTextComesBackToTheBarAndTheUserIsTold) {
    const UnsentCase& unsent = GetParam();
    auto screen = open(unsent.screen);
    const std::string opType = sendOpType(unsent.screen);
    device.server().reply(opType, FakeReply::stall());
    ASSERT_TRUE(device.ui().type("inputText", "早上好"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitForCommands(opType, 1);
    EXPECT_EQ(screen->inputBar->inputText->text(), "");
    ASSERT_TRUE(device.ui().type("inputText", "!"));

    device.server().reply(opType, unsent.reply ? FakeReply::xml(unsent.reply) : FakeReply::close());
    device.server().releaseStalled();
    waitFor([] { return !ZQShowMessage::toastTexts().empty(); });
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{unsent.toast});
    EXPECT_EQ(screen->inputBar->inputText->text(), "早上好");
    device.server().reply(opType, FakeReply::xml("<rs><rt>0</rt></rs>"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitForCommands(opType, 2);
    EXPECT_EQ(sentTexts(unsent.screen), (std::vector<std::string>{"早上好", "早上好"}));
    EXPECT_EQ(screen->inputBar->inputText->text(), "!");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UnsentMessageTest,
    ::testing::Values(UnsentCase{Screen::FriendChat, "<rs><rt>1</rt></rs>", "发送失败，请重试"},
                      UnsentCase{Screen::FriendChat, "<rs></rs>", "发送失败，请重试"},
                      UnsentCase{Screen::FriendChat, nullptr, "网络不给力"},
                      UnsentCase{Screen::Room, "<rs><rt>2</rt></rs>", "发送失败，请重试"},
                      UnsentCase{Screen::Room, "<rs><msg>x</msg></rs>", "发送失败，请重试"},
                      UnsentCase{Screen::Room, nullptr, "网络不给力"}));

// The chat was left before the send timed out: the user is still told, over the screen in front,
// and the screen is let go once it was.
TEST_P(UnsentMessageTest, ATextThatFailsAfterTheUserLeftIsStillTold) {
    const UnsentCase& unsent = GetParam();
    auto screen = open(unsent.screen);
    std::weak_ptr<ChatScreen> left = screen;
    const std::string opType = sendOpType(unsent.screen);
    device.server().reply(opType, FakeReply::stall());
    ASSERT_TRUE(device.ui().type("inputText", "早上好"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitForCommands(opType, 1);
    ASSERT_TRUE(device.ui().tap("backBtn"));
    device.advance(1);
    screen.reset();
    ASSERT_FALSE(left.expired()) << "the send still needs its screen";

    device.server().reply(opType, unsent.reply ? FakeReply::xml(unsent.reply) : FakeReply::close());
    device.server().releaseStalled();
    waitFor([] { return !ZQShowMessage::toastTexts().empty(); });
    EXPECT_EQ(ZQShowMessage::toastTexts(), std::vector<std::string>{unsent.toast});
    settle();
    EXPECT_TRUE(left.expired());
}

enum class Reopened { SameConversation, OtherConversation, ByOtherUser };

struct LeftCase {
    const char* name;
    Screen screen;
    Reopened reopened;
    // The chat is open again when the text fails; otherwise it is opened after.
    bool openWhenFailing;
    const char* bar;
};

class LeftChatDrafts : public UnsentTexts, public ::testing::WithParamInterface<LeftCase> {};

// A text that fails after its chat was left comes back in the bar of the chat of the same
// conversation shown now or next, for the same user only, and goes out again as it was.
TEST_P(LeftChatDrafts, ATextFailingAfterTheChatWasLeftComesBackInItsConversation) {
    const LeftCase& left = GetParam();
    const std::string opType = sendOpType(left.screen);
    open(left.screen);
    device.server().reply(opType, FakeReply::stall());
    sendHeld(opType, "早上好", 0);
    ASSERT_TRUE(device.ui().tap("backBtn"));
    settle();
    const auto reopen = [&] { return open(left.screen, left.reopened == Reopened::OtherConversation); };
    std::shared_ptr<ChatScreen> shown = left.openWhenFailing ? reopen() : nullptr;
    device.server().answerStalled(opType, 0, FakeReply::close());
    waitFor([] { return !ZQShowMessage::toastTexts().empty(); });
    settle();
    if (left.reopened == Reopened::ByOtherUser) {
        // Once the write it was sent for has been answered: a write outlives no change of user.
        UserInfo other;
        other.userId = "u9";
        ZQFileCenter::sharedFileCenter().saveUserInfo(other);
    }
    if (!shown) {
        shown = reopen();
    }
    ASSERT_EQ(shown->inputBar->inputText->text(), left.bar);

    if (*left.bar != '\0') {
        device.server().reply(opType, FakeReply::xml("<rs><rt>0</rt></rs>"));
        ASSERT_TRUE(device.ui().tap("senderButton"));
        waitForCommands(opType, 2);
        EXPECT_EQ(sentTexts(left.screen), (std::vector<std::string>{"早上好", "早上好"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conversations, LeftChatDrafts,
    ::testing::Values(
        LeftCase{"FriendChatOpenedAfter", Screen::FriendChat, Reopened::SameConversation, false, "早上好"},
        LeftCase{"FriendChatOpenWhenFailing", Screen::FriendChat, Reopened::SameConversation, true, "早上好"},
        LeftCase{"OtherFriendOpenedAfter", Screen::FriendChat, Reopened::OtherConversation, false, ""},
        LeftCase{"OtherFriendOpenWhenFailing", Screen::FriendChat, Reopened::OtherConversation, true, ""},
        LeftCase{"FriendChatOfOtherUser", Screen::FriendChat, Reopened::ByOtherUser, false, ""},
        LeftCase{"RoomOpenedAfter", Screen::Room, Reopened::SameConversation, false, "早上好"},
        LeftCase{"RoomOpenWhenFailing", Screen::Room, Reopened::SameConversation, true, "早上好"},
        LeftCase{"OtherRoomOpenedAfter", Screen::Room, Reopened::OtherConversation, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TwoFailures {
    Screen screen;
    // The second text's answer comes first.
    bool secondAnsweredFirst;
};

class TwoUnsentTexts : public UnsentTexts, public ::testing::WithParamInterface<TwoFailures> {};

// Two texts fail, in either order: they come back in the order written, each whole and ahead of
// what is being typed, and each goes out again as it was.
TEST_P(TwoUnsentTexts, ComeBackInTheOrderWrittenEachAsItWas) {
    const TwoFailures& failures = GetParam();
    auto screen = open(failures.screen);
    const std::string opType = sendOpType(failures.screen);
    device.server().reply(opType, FakeReply::stall());
    sendHeld(opType, "第一条", 0);
    sendHeld(opType, "第二条", 1);
    ASSERT_TRUE(device.ui().type("inputText", "第三"));
    device.server().answerStalled(opType, failures.secondAnsweredFirst ? 1 : 0, FakeReply::close());
    waitFor([] { return ZQShowMessage::toastTexts().size() == 1; });
    device.server().answerStalled(opType, failures.secondAnsweredFirst ? 0 : 1,
                                  FakeReply::xml("<rs><rt>1</rt></rs>"));
    waitFor([] { return ZQShowMessage::toastTexts().size() == 2; });
    settle();

    device.server().reply(opType, FakeReply::xml("<rs><rt>0</rt></rs>"));
    std::vector<std::string> bars;
    for (std::size_t resent = 1; resent <= 2; ++resent) {
        bars.push_back(screen->inputBar->inputText->text());
        ASSERT_TRUE(device.ui().tap("senderButton"));
        waitForCommands(opType, 2 + resent);
    }
    bars.push_back(screen->inputBar->inputText->text());
    EXPECT_EQ(bars, (std::vector<std::string>{"第一条", "第二条", "第三"}));
    EXPECT_EQ(sentTexts(failures.screen), (std::vector<std::string>{"第一条", "第二条", "第一条", "第二条"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoUnsentTexts,
                         ::testing::Values(TwoFailures{Screen::FriendChat, false},
                                           TwoFailures{Screen::FriendChat, true},
                                           TwoFailures{Screen::Room, false},
                                           TwoFailures{Screen::Room, true}));

// A draft the user empties is dropped: the send brings the next one in and sends nothing.
TEST_F(UnsentTexts, AnEmptiedDraftGivesWayToTheNext) {
    auto screen = open(Screen::FriendChat);
    device.server().reply("addMessage", FakeReply::stall());
    sendHeld("addMessage", "第一条", 0);
    sendHeld("addMessage", "第二条", 1);
    device.server().answerStalled("addMessage", 0, FakeReply::close());
    device.server().answerStalled("addMessage", 1, FakeReply::close());
    waitFor([] { return ZQShowMessage::toastTexts().size() == 2; });
    ASSERT_EQ(screen->inputBar->inputText->text(), "第一条");
    ASSERT_TRUE(device.ui().clear("inputText"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    settle();
    EXPECT_EQ(device.server().commands("addMessage").size(), 2u);
    EXPECT_EQ(screen->inputBar->inputText->text(), "第二条");
}

TEST_F(UnsentTexts, AnAcceptedTextStaysOutOfTheBar) {
    auto chat = openChat(page({}));
    device.server().reply("addMessage", FakeReply::xml("<rs><rt>0</rt></rs>"));
    ASSERT_TRUE(device.ui().type("inputText", "早上好"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitForCommands("getIosMsgList", 2);
    settle();
    EXPECT_EQ(chat->inputBar->inputText->text(), "");
    EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
}

}  // namespace
