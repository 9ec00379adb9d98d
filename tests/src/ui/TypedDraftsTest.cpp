#include <gtest/gtest.h>

#include <string>

#include "ui/TypedDrafts.h"

namespace {

// Two texts of one bar on their way.
class TypedDraftsTest : public ::testing::Test {
  protected:
    TypedDrafts drafts;
    const TypedDrafts::Sent first = drafts.send();
    const TypedDrafts::Sent second = drafts.send();
};

// A draft sent again keeps its place: failing once more, it comes back ahead of a text written
// after it, and the text being typed still waits behind both.
TEST_F(TypedDraftsTest, ADraftThatFailsAgainKeepsItsPlaceInTheOrderWritten) {
    EXPECT_EQ(drafts.failed(second.order, "第二条", "第三"), "第二条");
    EXPECT_EQ(drafts.failed(first.order, "第一条", "第二条"), "第一条");

    const TypedDrafts::Sent resent = drafts.send();
    EXPECT_EQ(resent.order, first.order);
    EXPECT_EQ(resent.bar, "第二条");
    EXPECT_EQ(drafts.failed(resent.order, "第一条", "第二条!"), "第一条");
    EXPECT_EQ(drafts.send().bar, "第二条!");
    EXPECT_EQ(drafts.send().bar, "第三");
    EXPECT_EQ(drafts.send().bar, "");
}

// The bar's screen goes: every failed text leaves, the one in the bar as the user left it, and
// what was being typed stays in the bar.
TEST_F(TypedDraftsTest, LeavingTakesEveryFailedTextAndKeepsWhatIsTyped) {
    EXPECT_EQ(drafts.failed(first.order, "第一条", "第三"), "第一条");
    EXPECT_EQ(drafts.failed(second.order, "第二条", "第一条!"), "第一条!");

    const TypedDrafts::Left left = drafts.leave("第一条!");
    EXPECT_EQ(left.failed, (TypedDrafts::Texts{{first.order, "第一条!"}, {second.order, "第二条"}}));
    EXPECT_EQ(left.bar, "第三");
    const TypedDrafts::Left again = drafts.leave("第三");
    EXPECT_TRUE(again.failed.empty());
    EXPECT_EQ(again.bar, "第三");
}

}  // namespace
