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

class UnsentMessageTest : public ChatTest, public ::testing::WithParamInterface<UnsentCase> {
  protected:
    std::shared_ptr<ChatScreen> open(Screen screen) {
        if (screen == Screen::FriendChat) {
            return openChat(page({}));
        }
        auto room = openRoom("s1", FakeReply::xml(roomList({})));
        waitForCommands("findChatSociatyList", 1);
        return room;
    }
    static const char* sendOpType(Screen screen) {
        return screen == Screen::FriendChat ? "addMessage" : "sendChatSociaty";
    }
};

// The text typed while the send was on its way stays after the text given back.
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
    EXPECT_EQ(screen->inputBar->inputText->text(), "早上好!");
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

TEST_F(UnsentMessageTest, AnAcceptedTextStaysOutOfTheBar) {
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
