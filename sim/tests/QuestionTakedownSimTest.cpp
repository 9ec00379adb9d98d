#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"

namespace {

// A question a screen's list asks, standing when the runner's post, deleted earlier and opened
// again, is taken by the server: the screens showing the post close, and their questions with
// them, whatever answers the question.
struct ListQuestion {
    const char* name;
    // From the post opened again to the question.
    const char* ask;
    const char* text;
};

class QuestionTakedownSimTest : public ::testing::Test,
                                protected ScriptedPhone,
                                public ::testing::WithParamInterface<ListQuestion> {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        FakeServer& server = device.server();
        server.reply("getPostBySocId",
                     FakeReply::xml("<rs><item><rt>0</rt><postId>6000</postId><userId>1001</userId><userName>"
                                    "晨跑者</userName><text>今天休息</text></item></rs>"));
        // Another runner's reply, then the runner's own (rows 2 and 3); under the first, the
        // runner's own answer.
        server.reply("getPostComment",
                     FakeReply::xml("<rs><comment>"
                                    "<item><rt>0</rt><commentId>C1</commentId><userId>2002</userId><userName>"
                                    "林小跑</userName><content>一起跑</content><floor>1</floor></item>"
                                    "<item><rt>0</rt><commentId>C2</commentId><userId>1001</userId><userName>"
                                    "晨跑者</userName><content>我的回复</content><floor>2</floor></item>"
                                    "</comment></rs>"));
        server.reply(
            "getReplyComment",
            FakeReply::xml("<rs><comment><item><rt>0</rt><commentId>C3</commentId><userId>1001"
                           "</userId><userName>晨跑者</userName><content>好的</content><floor>2</floor>"
                           "</item></comment></rs>"));
    }
};

TEST_P(QuestionTakedownSimTest, GoesWithTheScreenThatClosesOnTheDeletion) {
    const ListQuestion& question = GetParam();
    run(std::string(loginScript) + toPostList +
        "net hold delPost\nrow totalTable 0\nwait 1\ntap tableView[0,0].deleBtn\ntap 删除帖子\nwait 0\n"
        "back\nwait 1\nrow totalTable 0\nwait 1\n");
    const std::string asked = run(std::string(question.ask) + "screen\n");
    ASSERT_NE(asked.find(question.text), std::string::npos) << asked;

    const std::string after = run("net release delPost\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(after, "screen TopicDetailsViewController")) << after;
    EXPECT_EQ(after.find(question.text, after.rfind("screen ")), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(
    DelegateKinds, QuestionTakedownSimTest,
    ::testing::Values(
        ListQuestion{"ThePostScreensReplyDeletion", "tap tableView[0,3].functionBtn\n",
                     "删除此回复后，其中的所有回复都会被删除。"},
        ListQuestion{"TheFloorsAnswerDeletion", "row tableView 2\nwait 1\ntap tableView[0,1].functionBtn\n",
                     "确定删除此回复？"},
        // Notices, answered by nobody: the post screen's reply and the floor's answer
        // sent with nothing written.
        ListQuestion{"ThePostScreensEmptyReplyNotice", "tap senderButton\n", "回帖内容不能为空"},
        ListQuestion{"TheFloorsEmptyAnswerNotice", "row tableView 2\nwait 1\ntap senderButton\n",
                     "回帖内容不能为空"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
