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
    ASSERT_NE(list.find(ownPostText), std::string::npos) << list;

    run("row totalTable 0\nwait 1\ntap tableView[0,0].deleBtn\ntap 删除帖子\n");
    ASSERT_TRUE(server.waitForCommands("delPost"));
    EXPECT_EQ(server.commands("delPost").front().field("postId"), "6000");
    run("back\nwait 1\n");

    server.reply("delPost", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server.releaseStalled();
    run("wait 0\n");
    const auto toasts = ZQShowMessage::toastTexts();
    ASSERT_NE(std::find(toasts.begin(), toasts.end(), "删除成功"), toasts.end());
    const std::string after = run("screen\n");
    EXPECT_NE(after.find("screen TopicDetailsViewController"), std::string::npos) << after;
    EXPECT_EQ(after.find(ownPostText), std::string::npos) << after;
    EXPECT_NE(after.find("第5990次晨跑"), std::string::npos) << after;
}

}  // namespace
