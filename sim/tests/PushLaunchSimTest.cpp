#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"

namespace {

struct ChatPushCase {
    const char* name;
    const char* push;
    // The pane's button, drawn as the chosen one.
    const char* paneButton;
};

// A logged-in phone whose application is not running: the user taps a chat push's notification.
class ChatPushLaunchSimTest : public ::testing::TestWithParam<ChatPushCase>, protected ScriptedPhone {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        UserInfo user;
        user.userId = "1001";
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        device.setUserLoggedIn(true);
    }
};

// The circles tab was never shown in this process, yet the push opens the messages screen on its
// pane; back from it, the profile tab the application starts on is there.
TEST_P(ChatPushLaunchSimTest, OpensTheMessagesScreenOnThePushsPane) {
    const std::string opened = run(std::string("push ") + GetParam().push + "\nwait 1\nscreen\n");
    ASSERT_TRUE(shows(opened, "screen ChatHomeViewController")) << opened;
    const std::size_t at = opened.find(std::string("\n") + GetParam().paneButton + " button");
    ASSERT_NE(at, std::string::npos) << opened;
    const std::string line = opened.substr(at + 1, opened.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find("picture \"btnchoose\""), std::string::npos) << line;

    const std::string back = run("back\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(back, "screen MineViewController")) << back;
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, ChatPushLaunchSimTest,
    ::testing::Values(ChatPushCase{"ChatMessage", "{\"type\":21,\"msg\":{\"userId\":\"2002\"}}", "recentBtn"},
                      ChatPushCase{"FriendListChange", "{\"type\":22}", "friendBtn"},
                      ChatPushCase{"FriendRequest", "{\"type\":23}", "recieveBtn"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
