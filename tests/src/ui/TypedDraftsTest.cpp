#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/TypedDrafts.h"

namespace {

Draft written(const std::string& text) {
    Draft draft;
    draft.text = text;
    return draft;
}

std::map<TypedDrafts::Order, std::string> textsOf(const TypedDrafts::Drafts& drafts) {
    std::map<TypedDrafts::Order, std::string> texts;
    for (const auto& [order, draft] : drafts) {
        texts.emplace(order, draft.text);
    }
    return texts;
}

// Two texts of one bar on their way.
class TypedDraftsTest : public ::testing::Test {
  protected:
    std::string failed(const TypedDrafts::Sent& sent, const std::string& text, const std::string& bar) {
        return drafts.failed(sent.order, written(text), written(bar)).text;
    }

    TypedDrafts drafts;
    const TypedDrafts::Sent first = drafts.send();
    const TypedDrafts::Sent second = drafts.send();
};

// A draft sent again keeps its place: failing once more, it comes back ahead of a text written
// after it, and the text being typed still waits behind both.
TEST_F(TypedDraftsTest, ADraftThatFailsAgainKeepsItsPlaceInTheOrderWritten) {
    EXPECT_EQ(failed(second, "第二条", "第三"), "第二条");
    EXPECT_EQ(failed(first, "第一条", "第二条"), "第一条");

    const TypedDrafts::Sent resent = drafts.send();
    EXPECT_EQ(resent.order, first.order);
    EXPECT_EQ(resent.bar.text, "第二条");
    EXPECT_EQ(failed(resent, "第一条", "第二条!"), "第一条");
    EXPECT_EQ(drafts.send().bar.text, "第二条!");
    EXPECT_EQ(drafts.send().bar.text, "第三");
    EXPECT_TRUE(drafts.send().bar.empty());
}

// The bar's screen goes: every failed text leaves, the one in the bar as the user left it, and
// what was being typed stays in the bar.
TEST_F(TypedDraftsTest, LeavingTakesEveryFailedTextAndKeepsWhatIsTyped) {
    EXPECT_EQ(failed(first, "第一条", "第三"), "第一条");
    EXPECT_EQ(failed(second, "第二条", "第一条!"), "第一条!");

    const TypedDrafts::Left left = drafts.leave(written("第一条!"));
    EXPECT_EQ(textsOf(left.failed), (std::map<TypedDrafts::Order, std::string>{{first.order, "第一条!"},
                                                                               {second.order, "第二条"}}));
    EXPECT_EQ(left.bar.text, "第三");
    const TypedDrafts::Left again = drafts.leave(written("第三"));
    EXPECT_TRUE(again.failed.empty());
    EXPECT_EQ(again.bar.text, "第三");
}

}  // namespace
