/*
 * Walks a scripted phone to a friend's page, deletes the friend there and checks what the page
 * shows once the server has answered. Each case supplies one reply to delFriend and says whether
 * the friendship must survive it. The canned replies go in first, then one script logs in and
 * opens the page, and the same check of the controls runs before the tap and after the answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"

namespace {

// From the circles tab: "我的好友", the friends pane and its one friend's page.
const char* const toFriendsPage =
    "tab 0\n"
    "wait 1\n"
    "row tableView 1 1\n"
    "wait 1\n"
    "tap friendBtn\n"
    "wait 1\n"
    "row chatHomeTable 0\n"
    "wait 1\n";

// Stops short of the title, which expectFriendControls appends in quotes to tell 删除好友 from 添加好友.
const char* const friendButton = "tableView[1,0].friendBtn button ";
const char* const chatButton = "tableView[1,0].chatBtn button \"聊天\"";
const char* const refusalToast = "overlay \"删除失败\"";

struct DeletionCase {
    const char* name;
    const char* reply;
    bool friendKept;
};

class FriendDeletionSimTest : public ::testing::TestWithParam<DeletionCase>, protected ScriptedPhone {
  protected:
    // The page's controls as they are for a friend, or for someone who is not one.
    static void expectFriendControls(const std::string& shown, bool isFriend) {
        EXPECT_TRUE(shows(shown, "screen PersonInfoViewController")) << shown;
        EXPECT_TRUE(shows(shown, friendButton + std::string(isFriend ? "\"删除好友\"" : "\"添加好友\"")))
            << shown;
        EXPECT_EQ(shows(shown, chatButton), isFriend) << shown;
        // Searches the whole dump, not one control: a friend's page must not show 添加好友 anywhere.
        EXPECT_EQ(shown.find("添加好友") == std::string::npos, isFriend) << shown;
    }
};

TEST_P(FriendDeletionSimTest, OnlyAnAcceptedDeletionEndsTheFriendshipOnThePage) {
    const DeletionCase& deletion = GetParam();
    FakeServer& server = device.server();
    server.reply("phoneLogin",
                 FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
    server.reply("getFriendList",
                 FakeReply::xml("<rs><item><userId>2002</userId><userName>林小跑</userName></item></rs>"));
    server.reply("getAllInformationById",
                 FakeReply::xml("<rs><rt>0</rt><userId>2002</userId><userName>林小跑</userName>"
                                "<isfollow>no</isfollow><isfriend>yes</isfriend></rs>"));
    server.reply("delFriend", FakeReply::xml(deletion.reply));

    const std::string before = run(std::string(loginScript) + toFriendsPage + "screen\n");
    expectFriendControls(before, true);
    // The helper's EXPECT failures do not end the test, so this does, before a tap on the wrong
    // page.
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the friend's page was not reached";

    run("tap tableView[1,0].friendBtn\n");
    // Guards the front() below, which needs at least one received command.
    ASSERT_TRUE(server.waitForCommands("delFriend"));
    const ReceivedCommand sent = server.commands("delFriend").front();
    EXPECT_EQ(sent.field("userId"), "1001");
    EXPECT_EQ(sent.field("friendId"), "2002");
    const std::string after = run("wait 1\nscreen\n");
    expectFriendControls(after, deletion.friendKept);
    EXPECT_EQ(shows(after, refusalToast), deletion.friendKept) << after;
}

// A reply without an rt counts as a refusal: WithoutResult expects the toast and both friend
// buttons, just as an rt of 1 does.
INSTANTIATE_TEST_SUITE_P(Replies, FriendDeletionSimTest,
                         ::testing::Values(DeletionCase{"Refused", "<rs><rt>1</rt></rs>", true},
                                           DeletionCase{"WithoutResult", "<rs></rs>", true},
                                           DeletionCase{"Accepted", "<rs><rt>0</rt></rs>", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
