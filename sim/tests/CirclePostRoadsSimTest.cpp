/*
 * Drives the application through scripted phone events against a fake server, and checks how a
 * circle's pages cope with answers that come late, fail or carry odd counts. A test registers its
 * replies by command name, runs one script that logs in and walks to the page under test, then
 * changes a reply or taps again and looks for text in what the `screen` event prints. The phone
 * and server belong to the fixture, so a later script in the same test goes on from the page where
 * the last one stopped.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"

namespace {

// Waits bound real I/O, not the phone's time: a busy machine may take a while.

const char* const circle =
    "<rt>0</rt><socId>3101</socId><socName>晨跑者俱乐部</socName><regUserId>1001</regUserId>"
    "<countUser>4</countUser><cityName>杭州</cityName><state>0</state>";

// The reply items differ in id, author and content alone; the user name is built from the author,
// so 2003 becomes 跑者2003. Arguments go into the XML unescaped and must hold no markup characters.
std::string reply(const std::string& id, const std::string& author, const std::string& content) {
    return "<item><rt>0</rt><commentId>" + id + "</commentId><userId>" + author + "</userId><userName>跑者" +
           author + "</userName><content>" + content +
           "</content><floor>1</floor><regTime>05-02</regTime></item>";
}

class CirclePostRoadsSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    // One circle serves as both arguments, so a circle opened from either list carries id 3101.
    void SetUp() override { serveTheCirclesTab(circle, circle); }
    FakeServer& server() { return device.server(); }
};

// The two row events have no wait between them, so the second tap lands while the first answer is
// stalled. Both taps send their command, hence the wait for two; what must not double is the page.
TEST_F(CirclePostRoadsSimTest, AFoundCircleTappedTwiceBeforeItsAnswerOpensOneHome) {
    server().reply("findSocInfoBySocId", FakeReply::stall());
    run(std::string(loginScript) +
        "tab 0\nwait 1\nrow tableView 0 0\nwait 1\ntap serchBtn\ntype textField 晨跑\nwait 1\n"
        "row tabLeView 0\nrow tabLeView 0\n");
    ASSERT_TRUE(server().waitForCommands("findSocInfoBySocId", 2, Device::ioBoundSeconds));
    // The answer is put in place before the held requests are let go.
    server().reply("findSocInfoBySocId", FakeReply::xml(std::string("<rs>") + circle + "</rs>"));
    server().releaseStalled();

    const std::string home = run("wait 1\nscreen\n");
    EXPECT_NE(home.find("screen GuildDetailsViewController"), std::string::npos) << home;
    // One step back must reach the search page. If both answers had opened a home, it would
    // uncover the other home instead.
    const std::string back = run("back\nwait 1\nscreen\n");
    EXPECT_NE(back.find("screen GuildSearchViewController"), std::string::npos) << back;
}

// hostBtn fetches the author's replies once, and pulling the table down asks again. That second
// request is the one that fails, and the reply already shown must survive it beside the error
// text.
TEST_F(CirclePostRoadsSimTest, AnAuthorsReplyPageThatFailsKeepsTheAuthorsReplies) {
    server().reply("findSocInfoBySocId", FakeReply::xml(std::string("<rs>") + circle + "</rs>"));
    server().reply("getPostBySocId",
                   FakeReply::xml("<rs><item><rt>0</rt><postId>6000</postId><userId>2002</userId>"
                                  "<userName>林小跑</userName><text>晨跑十公里</text></item></rs>"));
    server().reply("getPostSupportUser", FakeReply::xml("<rs></rs>"));
    server().reply("getPostComment", FakeReply::xml("<rs><comment>" + reply("C1", "2003", "一起跑") +
                                                    reply("C2", "2002", "楼主的回复") + "</comment></rs>"));
    server().reply("getPostAuhtorComment",
                   FakeReply::xml("<rs><comment>" + reply("C2", "2002", "楼主的回复") + "</comment></rs>"));
    run(std::string(loginScript) +
        "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\nrow tableView 3\nwait 1\n"
        "row totalTable 0\nwait 1\ntap hostBtn\nwait 1\n");
    ASSERT_TRUE(server().waitForCommands("getPostAuhtorComment", 1, Device::ioBoundSeconds));

    // Changed after the first request was seen: set earlier, the first page itself would fail and
    // there would be no replies to keep.
    server().reply("getPostAuhtorComment", FakeReply::close());
    const std::string shown = run("pull tableView down\nwait 1\nscreen\n");
    EXPECT_EQ(server().commands("getPostAuhtorComment").size(), 2u);
    EXPECT_NE(shown.find("网络不给力"), std::string::npos) << shown;
    EXPECT_NE(shown.find("楼主的回复"), std::string::npos) << shown;
    EXPECT_NE(shown.find("tableView table \"3 rows\""), std::string::npos) << shown;
}

// The post is marked as supported yet counts 0 supports, so a plain subtraction on withdrawal
// would show 0 - 1 = -1.
TEST_F(CirclePostRoadsSimTest, WithdrawingASupportListedWithNoCountShowsNoNegativeCount) {
    server().reply("findSocInfoBySocId", FakeReply::xml(std::string("<rs>") + circle + "</rs>"));
    server().reply("getPostBySocId",
                   FakeReply::xml("<rs><item><rt>0</rt><postId>6000</postId><userId>2002</userId>"
                                  "<userName>林小跑</userName><text>晨跑十公里</text><isSupport>1</isSupport>"
                                  "<supportCount>0</supportCount></item></rs>"));
    server().reply("delPostSupport", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run(std::string(loginScript) +
        "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\nrow tableView 3\nwait 1\n");
    const std::string shown = run("tap totalTable[0,0].supportBtn\nwait 1\nscreen\n");
    EXPECT_EQ(server().commands("delPostSupport").size(), 1u);
    // Finding the label first gives the next check its meaning: text that lacks the label would
    // lack "-1" too.
    EXPECT_NE(shown.find("totalTable[0,0].supportLab"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("totalTable[0,0].supportLab label \"-1\""), std::string::npos) << shown;
}

TEST_F(CirclePostRoadsSimTest, AnAnswerTakenAfterTheFloorWasLeftCountsOnThePostScreen) {
    server().reply("findSocInfoBySocId", FakeReply::xml(std::string("<rs>") + circle + "</rs>"));
    server().reply("getPostBySocId",
                   FakeReply::xml("<rs><item><rt>0</rt><postId>6000</postId><userId>2002</userId>"
                                  "<userName>林小跑</userName><text>晨跑十公里</text></item></rs>"));
    server().reply("getPostSupportUser", FakeReply::xml("<rs></rs>"));
    server().reply("getPostComment",
                   FakeReply::xml("<rs><comment>" + reply("C1", "2003", "一起跑") + "</comment></rs>"));
    server().reply("getReplyComment", FakeReply::xml("<rs><comment></comment></rs>"));
    // Holds the sent reply, so that the script can leave the floor before its answer exists.
    server().reply("addPostCommentReply", FakeReply::stall());
    run(std::string(loginScript) +
        "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\nrow tableView 3\nwait 1\n"
        "row totalTable 0\nwait 1\nrow tableView 2\nwait 1\ntype inputText 周日见\ntap senderButton\n");
    ASSERT_TRUE(server().waitForCommands("addPostCommentReply", 1, Device::ioBoundSeconds));

    run("back\nwait 1\n");
    server().reply("addPostCommentReply", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().releaseStalled();
    const std::string shown = run("wait 1\nscreen\n");
    EXPECT_NE(shown.find("screen TopicNoteReplyViewController"), std::string::npos) << shown;
    // Row 2 is the one the script tapped to open the floor. getReplyComment listed no replies
    // there, so the 1 is the reply just accepted.
    EXPECT_NE(shown.find("tableView[0,2].commentLab label \"1\""), std::string::npos) << shown;
}

}  // namespace
