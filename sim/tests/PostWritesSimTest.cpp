#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedPhone.h"

namespace {

// The runner on the canned server, in their circle's post space; the answers of the writes the
// phone holds reach it only at `net release`.
class PostWritesSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        run(std::string(loginScript) + toPostList);
    }
};

// A support held from the list: the post opened meanwhile shows its support button taking no
// taps, and once taken shows it supported, so its next tap withdraws it.
TEST_F(PostWritesSimTest, ASupportHeldFromTheListShowsOnThePostOpenedMeanwhile) {
    const std::string held =
        run("net hold addPostSupport\ntap totalTable[0,0].supportBtn\nwait 0\nrow totalTable 0\nwait "
            "1\nscreen\n");
    EXPECT_NE(held.find("tableView[0,0].supportBtn button \"\" [disabled]"), std::string::npos) << held;

    const std::string taken = run("net release addPostSupport\nwait 0\nscreen\n");
    EXPECT_NE(taken.find("tableView[0,0].supportLab label \"1\""), std::string::npos) << taken;
    run("tap tableView[0,0].supportBtn\nwait 1\n");
    EXPECT_EQ(device.server().commands("addPostSupport").size(), 1u);
    EXPECT_EQ(device.server().commands("delPostSupport").size(), 1u);
}

// An answer on a reply floor answered after the user left is told over the post screen; the text of
// one refused is back in the floor's bar when the floor opens again.
struct LeftFloorAnswer {
    const char* name;
    const char* reply;
    const char* told;
    const char* barAgain;
};

class PostWritesLeftFloorSimTest : public PostWritesSimTest,
                                   public ::testing::WithParamInterface<LeftFloorAnswer> {};

TEST_P(PostWritesLeftFloorSimTest, IsToldOverThePostScreen) {
    device.server().reply("addPostCommentReply", FakeReply::xml(GetParam().reply));
    run("row totalTable 0\nwait 1\nscroll tableView 2\nrow tableView 2\nwait 1\n"
        "net hold addPostCommentReply\ntype inputText 周日一起跑\ntap senderButton\nwait 0\nback\nwait 1\n");
    ASSERT_TRUE(device.server().waitForCommands("addPostCommentReply", 1, Device::ioBoundSeconds));
    const std::string told = run("net release addPostCommentReply\nwait 0\nscreen\n");
    EXPECT_TRUE(shows(told, std::string("overlay \"") + GetParam().told + "\"")) << told;
    EXPECT_NE(told.find("screen TopicNoteReplyViewController"), std::string::npos) << told;

    const std::string again = run("wait 3\nscroll tableView 2\nrow tableView 2\nwait 1\nscreen\n");
    EXPECT_NE(again.find(std::string("inputText textview \"") + GetParam().barAgain + "\""),
              std::string::npos)
        << again;
}

INSTANTIATE_TEST_SUITE_P(Answers, PostWritesLeftFloorSimTest,
                         ::testing::Values(LeftFloorAnswer{"taken", "<rs><rt>0</rt></rs>", "回复成功", ""},
                                           LeftFloorAnswer{"refused", "<rs><rt>1</rt></rs>", "回复失败",
                                                           "周日一起跑"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two replies of a post, each held past its time-out after its screen was left: the post opened
// again shows them as two drafts in the order written, neither glued to the other nor to what is
// being typed, which waits behind them; each send brings in the next.
TEST_F(PostWritesSimTest, TwoRepliesLostAfterLeavingComeBackAsDraftsBeforeTheTypedText) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
    device.server().reply("addPostComment", FakeReply::xml("<rs><rt>0</rt></rs>"));
    const std::string writeAndLeave = "row totalTable 0\nwait 1\nnet hold addPostComment\ntype inputText ";
    run(writeAndLeave + "第一条\ntap senderButton\nwait 1\nback\nwait 1\n" + writeAndLeave +
        "第二条\ntap senderButton\nwait 1\nback\nwait 1\n");
    ASSERT_TRUE(device.server().waitForCommands("addPostComment", 2, Device::ioBoundSeconds));
    run("row totalTable 0\nwait 1\ntype inputText 第三\nwait 15\nnet release addPostComment\nwait 1\n");

    EXPECT_EQ(barAcrossSends(2),
              (std::vector<std::string>{"inputText textview \"第一条\"", "inputText textview \"第二条\"",
                                        "inputText textview \"第三\""}));
    ASSERT_TRUE(device.server().waitForCommands("addPostComment", 4, Device::ioBoundSeconds));
    EXPECT_EQ(device.server().fieldValues("addPostComment", "content"),
              (std::vector<std::string>{"第一条", "第二条", "第一条", "第二条"}));
}

// A report held, the post left and opened again: its menu takes no taps until the answer, which
// is told wherever the user is.
TEST_F(PostWritesSimTest, APostReportHeldKeepsTheReopenedMenuFromASecondReport) {
    run("row totalTable 0\nwait 1\nnet hold addPostReport\ntap moreBtn\nrow menuTable 0\nalert 0\nwait 0\n"
        "back\nwait 1\nrow totalTable 0\nwait 1\n");
    const std::string reopened = run("screen\n");
    EXPECT_NE(reopened.find("moreBtn button \"\" [disabled]"), std::string::npos) << reopened;
    const std::string told = run("net release addPostReport\nwait 0\nscreen\n");
    EXPECT_TRUE(shows(told, "overlay \"举报成功\"")) << told;
    EXPECT_EQ(device.server().commands("addPostReport").size(), 1u);
}

// A post published while a chat opened from a notification stands over the composer: the chat
// stays in front and the composer is gone from under it.
TEST_F(PostWritesSimTest, APostPublishedUnderANotificationsChatLeavesTheChatInFront) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
    run("tap issueBtn\nwait 1\ntype commentText 清晨十公里\ntap loadbackView\nnet hold addPost\n"
        "tap issueCommentBtn\nwait 1\n");
    ASSERT_TRUE(device.server().waitForCommands("addPost", 1, Device::ioBoundSeconds));
    const std::string chat =
        run("background\npush {\"type\":22}\nwait 1\nnet release addPost\nwait 1\nscreen\n");
    EXPECT_NE(chat.find("screen ChatHomeViewController"), std::string::npos) << chat;
    const std::string under = run("back\nwait 1\nscreen\n");
    EXPECT_NE(under.find("screen TopicDetailsViewController"), std::string::npos) << under;
}

// A post held in the runner's own circle: another composer of that circle takes no second post,
// while one of another circle publishes its own meanwhile.
TEST_F(PostWritesSimTest, APostHeldInOneCircleLeavesAnotherCircleFreeToPost) {
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt></rs>"));
    run("tap issueBtn\nwait 1\ntype commentText 清晨十公里\ntap loadbackView\nnet hold addPost\n"
        "tap issueCommentBtn\nwait 1\nback\nwait 1\n");
    ASSERT_TRUE(device.server().waitForCommands("addPost", 1, Device::ioBoundSeconds));
    const std::string sameCircle = run("tap issueBtn\nwait 1\nscreen\n");
    EXPECT_NE(lineOf(sameCircle, "issueCommentBtn").find("disabled"), std::string::npos) << sameCircle;

    device.server().reply(
        "findSocInfoBySocId",
        FakeReply::xml("<rs><rt>0</rt><socId>3001</socId><socName>西湖夜跑团</socName>"
                       "<regUserId>2002</regUserId><countUser>128</countUser><state>0</state></rs>"));
    const std::string otherCircle =
        run("back\nwait 1\nback\nwait 1\nback\nwait 1\nrow mineTableView 1\nwait 1\nrow tableView 3\nwait 1\n"
            "tap issueBtn\nwait 1\nscreen\n");
    EXPECT_EQ(lineOf(otherCircle, "issueCommentBtn").find("disabled"), std::string::npos) << otherCircle;
    const std::string published =
        run("type commentText 夜跑五公里\ntap loadbackView\ntap issueCommentBtn\nwait 1\nscreen\n");
    EXPECT_NE(published.find("screen TopicDetailsViewController"), std::string::npos) << published;
    EXPECT_EQ(device.server().fieldValues("addPost", "socId"), (std::vector<std::string>{"3101", "3001"}));
}

}  // namespace
