#include <gtest/gtest.h>

#include <string>

#include "ui/TypedDrafts.h"

namespace {

// A draft sent again keeps its place: failing once more, it comes back ahead of a text written
// after it, and the text being typed still waits behind both.
TEST(TypedDrafts, ADraftThatFailsAgainKeepsItsPlaceInTheOrderWritten) {
    TypedDrafts drafts;
    const TypedDrafts::Sent first = drafts.send();
    const TypedDrafts::Sent second = drafts.send();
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

}  // namespace
