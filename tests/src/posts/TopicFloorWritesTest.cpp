#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "posts/TopicReplyTableViewCell.h"
#include "tests/src/posts/PostScreenFixture.h"

namespace {

// The floor of reply "C9" (openFloor).
class TopicFloorWritesTest : public PostScreenTest {
  protected:
    void leave(std::shared_ptr<TopicFloorViewController>& floor) {
        ASSERT_TRUE(device.ui().tap("backBtn"));
        settle();
        floor.reset();
    }
    kit::Button& functionBtn(TopicFloorViewController& floor, int row) {
        return *dynamic_cast<TopicReplyTableViewCell&>(*floor.tableView->cellForRowAtIndexPath({0, row}))
                    .functionBtn;
    }
};

// An answer answered after the user left the floor is told over the screen in front; one the server
// did not take has its text back in the floor's bar when the floor opens again.
struct LeftAnswer {
    const char* name;
    FakeReply answer;
    const char* told;
    bool textBack;
};

class TopicFloorLeftAnswerTest : public TopicFloorWritesTest,
                                 public ::testing::WithParamInterface<LeftAnswer> {};

TEST_P(TopicFloorLeftAnswerTest, IsToldAfterLeavingAndOnlyALostTextComesBack) {
    auto floor = openFloor();
    device.server().reply("addPostCommentReply", FakeReply::stall());
    ASSERT_TRUE(device.ui().type("inputText", "第一条"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    ASSERT_TRUE(device.server().waitForCommands("addPostCommentReply"));
    leave(floor);

    device.server().reply("addPostCommentReply", GetParam().answer);
    device.server().releaseStalled();
    waitForToast(GetParam().told);

    auto again = openFloor();
    EXPECT_EQ(again->inputView->inputText->text(), GetParam().textBack ? "第一条" : "");
    EXPECT_EQ(again->inputView->placeholderView->hidden, GetParam().textBack);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TopicFloorLeftAnswerTest,
    ::testing::Values(LeftAnswer{"taken", FakeReply::xml("<rs><rt>0</rt></rs>"), "回复成功", false},
                      LeftAnswer{"refused", FakeReply::xml("<rs><rt>1</rt></rs>"), "回复失败", true},
                      LeftAnswer{"dropped", FakeReply::close(), "网络不给力", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A deletion or a report of an answer: its button takes no taps on the floor opened again while it
// is in flight, and its refusal is told after the user left.
struct AnswerWrite {
    const char* name;
    const char* opType;
    int row;
    const char* answer;
    const char* told;
};

class TopicFloorAnswerWriteTest : public TopicFloorWritesTest,
                                  public ::testing::WithParamInterface<AnswerWrite> {};

TEST_P(TopicFloorAnswerWriteTest, TakesNoTapsWhileInFlightAndIsToldAfterLeaving) {
    const AnswerWrite& write = GetParam();
    auto floor = openFloor();
    device.server().reply(write.opType, FakeReply::stall());
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, write.row}, "functionBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(device.server().waitForCommands(write.opType));
    EXPECT_FALSE(functionBtn(*floor, write.row).enabled);
    leave(floor);

    auto again = openFloor();
    EXPECT_FALSE(functionBtn(*again, write.row).enabled);
    EXPECT_FALSE(device.ui().tapInRow("tableView", {0, write.row}, "functionBtn"));
    leave(again);

    device.server().reply(write.opType, FakeReply::xml(write.answer));
    device.server().releaseStalled();
    waitForToast(write.told);
    EXPECT_EQ(device.server().commands(write.opType).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, TopicFloorAnswerWriteTest,
    ::testing::Values(AnswerWrite{"deletion", "delPostComment", 1, "<rs><rt>3</rt></rs>", "你不能删除该评论"},
                      AnswerWrite{"report", "addCommentReport", 2, "<rs><rt>0</rt></rs>", "举报成功"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
