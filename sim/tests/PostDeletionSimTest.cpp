/*
 * Deletes a runner's own post or reply through a scripted phone and delays the fake server's
 * answer until the screen that asked has been left. The first test stalls the answer on the
 * server, goes back to the list and releases it there. The parameterised test holds the answer,
 * opens the post again and releases it while what was deleted is on screen. Both first prove that
 * the text was visible, then look for its absence in a later screen dump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScriptedPhone.h"
#include "ui/ZQShowMessage.h"

namespace {

const char* const ownPostText = "今天休息，明天继续。";

class PostDeletionSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    // Twelve posts, the first one the runner's own.
    static std::string postPage() {
        std::string items =
            "<item><rt>0</rt><postId>6000</postId><userId>1001</userId><userName>晨跑者</userName>"
            "<text>" +
            std::string(ownPostText) + "</text><regTime>05-03 07:00</regTime></item>";
        // Ids 5989 to 5999 make eleven posts, which with post 6000 gives the twelve.
        for (int id = 5989; id < 6000; ++id) {
            items += "<item><rt>0</rt><postId>" + std::to_string(id) +
                     "</postId><userId>2002</userId><userName>林小跑</userName><text>第" +
                     std::to_string(id) + "次晨跑</text><regTime>05-02 07:00</regTime></item>";
        }
        return "<rs>" + items + "</rs>";
    }
};

// Deleted, then back before the answer: the accepted delete still takes the post off the list.
TEST_F(PostDeletionSimTest, AnOwnPostDeletedThenLeftBeforeTheAnswerLeavesTheList) {
    answerAsTheCannedServer();
    FakeServer& server = device.server();
    server.reply("getPostBySocId", FakeReply::xml(postPage()));
    server.reply("delPost", FakeReply::stall());

    const std::string list = run(std::string(loginScript) + toPostList + "screen\n");
    // Without this check the final absence check would also pass on a list that had not shown the
    // post at all.
    ASSERT_NE(list.find(ownPostText), std::string::npos) << list;

    run("row totalTable 0\nwait 1\ntap tableView[0,0].deleBtn\ntap 删除帖子\n");
    // The request must have reached the server before the screen is left, or the test would not be
    // about a late answer.
    ASSERT_TRUE(server.waitForCommands("delPost"));
    EXPECT_EQ(server.commands("delPost").front().field("postId"), "6000");
    run("back\nwait 1\n");

    // The accepting reply replaces the stall before the release, so the stall is no longer the
    // configured reply when the request is let go.
    server.reply("delPost", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server.releaseStalled();
    run("wait 0\n");
    // The success toast proves the answer was handled. The post page still lists post 6000, so its
    // absence below cannot come from a fresh fetch.
    const auto toasts = ZQShowMessage::toastTexts();
    ASSERT_NE(std::find(toasts.begin(), toasts.end(), "删除成功"), toasts.end());
    const std::string after = run("screen\n");
    EXPECT_NE(after.find("screen TopicDetailsViewController"), std::string::npos) << after;
    EXPECT_EQ(after.find(ownPostText), std::string::npos) << after;
    // Another runner's post still showing rules out a list that merely came back empty.
    EXPECT_NE(after.find("第5990次晨跑"), std::string::npos) << after;
}

// The runner's own post or reply deleted, left before the answer and opened again; the answer
// comes while the post stands again (under its supporters, or with a reply's floor over it): each screen
// showing what was deleted lets it go, and one delete was sent in all.
struct DeletionRoad {
    const char* name;
    // One string serves to hold the answer, to release it and to count the requests, so it must be
    // the command that the taps in ask send.
    const char* opType;
    const char* ask;
    const char* standAgain;
    const char* screenAfter;
    // Must be visible after standAgain and gone after the release; for the supporters road it is a
    // supporter's name, not the post's text.
    const char* goneText;
};

const char* const ownReplyText = "我的回复";

class PostDeletionRoadSimTest : public PostDeletionSimTest,
                                public ::testing::WithParamInterface<DeletionRoad> {
  protected:
    // What the server lists: the post's replies, another runner's then the runner's own (row 3).
    void serveReplies(bool ownReplyDeleted) {
        const std::string other =
            "<item><rt>0</rt><commentId>C1</commentId><userId>2002</userId><userName>林小跑</userName>"
            "<content>一起跑</content><floor>1</floor></item>";
        const std::string own =
            "<item><rt>0</rt><commentId>C2</commentId><userId>1001</userId><userName>晨跑者</userName>"
            "<content>" +
            std::string(ownReplyText) + "</content><floor>2</floor></item>";
        device.server().reply(
            "getPostComment",
            FakeReply::xml("<rs><comment>" + other + (ownReplyDeleted ? "" : own) + "</comment></rs>"));
    }
    // Nine supporters of the post: the strip's last slot opens the list of them.
    void serveSupporters() {
        std::string items;
        // Ids 2101 to 2109 make 跑友2109 the ninth name, matching item 8 counted from zero.
        for (int id = 2101; id <= 2109; ++id) {
            items += "<item><rt>0</rt><postId>6000</postId><userId>" + std::to_string(id) +
                     "</userId><userName>跑友" + std::to_string(id) + "</userName></item>";
        }
        device.server().reply("getPostSupportUser", FakeReply::xml("<rs>" + items + "</rs>"));
    }
};

TEST_P(PostDeletionRoadSimTest, EveryScreenShowingWhatWasDeletedLetsItGo) {
    const DeletionRoad& road = GetParam();
    answerAsTheCannedServer();
    device.server().reply("getPostBySocId", FakeReply::xml(postPage()));
    serveReplies(false);
    serveSupporters();
    // The hold comes before the taps, so the answer cannot slip through before the post is opened
    // again.
    run(std::string(loginScript) + toPostList + "net hold " + road.opType + "\n" + road.ask + "wait 0\n");
    ASSERT_TRUE(device.server().waitForCommands(road.opType, 1, Device::ioBoundSeconds));
    const std::string standing = run(std::string(road.standAgain) + "screen\n");
    ASSERT_NE(standing.find(road.goneText), std::string::npos) << standing;

    // Changed before the release, so a screen that fetches replies after the deletion does not get
    // the deleted one back.
    serveReplies(true);
    const std::string after = run(std::string("net release ") + road.opType + "\nwait 1\nscreen\n");
    EXPECT_NE(after.find(std::string("screen ") + road.screenAfter), std::string::npos) << after;
    // Searches only from the last screen dump on; the check above proves that a dump is there.
    EXPECT_EQ(after.find(road.goneText, after.rfind("screen ")), std::string::npos) << after;
    EXPECT_EQ(device.server().commands(road.opType).size(), 1u);
}

// The last two roads stand on the same floor: losing the post closes the floor and the post
// screen, down to the list, while losing only the reply ends on the post screen.
INSTANTIATE_TEST_SUITE_P(
    Roads, PostDeletionRoadSimTest,
    ::testing::Values(DeletionRoad{"postOpenedAgain", "delPost",
                                   "row totalTable 0\nwait 1\ntap tableView[0,0].deleBtn\ntap 删除帖子\n",
                                   "back\nwait 1\nrow totalTable 0\nwait 1\n", "TopicDetailsViewController",
                                   ownPostText},
                      DeletionRoad{"postUnderItsSupporters", "delPost",
                                   "row totalTable 0\nwait 1\ntap tableView[0,0].deleBtn\ntap 删除帖子\n",
                                   "back\nwait 1\nrow totalTable 0\nwait 1\n"
                                   "item tableView[0,1].supportCollect 8\nwait 1\n",
                                   "TopicDetailsViewController", "跑友2109"},
                      DeletionRoad{"postUnderAReplysFloor", "delPost",
                                   "row totalTable 0\nwait 1\ntap tableView[0,0].deleBtn\ntap 删除帖子\n",
                                   "back\nwait 1\nrow totalTable 0\nwait 1\nrow tableView 3\nwait 1\n",
                                   "TopicDetailsViewController", ownReplyText},
                      DeletionRoad{"replyUnderItsFloor", "delPostComment",
                                   "row totalTable 0\nwait 1\ntap tableView[0,3].functionBtn\ntap 确定删除\n",
                                   "back\nwait 1\nrow totalTable 0\nwait 1\nrow tableView 3\nwait 1\n",
                                   "TopicNoteReplyViewController", ownReplyText}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
