/*
 * Checks the helpers of a post record that need no screen: splitting joined values, choosing
 * preview lines and moving counts. The values arrive as text or are absent, and the two are not
 * always treated alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "posts/ZQNoteInfo.h"

namespace {

using Texts = std::vector<std::string>;

TEST(ZQNoteInfoTest, SplitsJoinedValuesAtCommas) {
    EXPECT_EQ(ZQNoteInfo::commaList(kit::Value("a.jpg,b.jpg")), (Texts{"a.jpg", "b.jpg"}));
    EXPECT_EQ(ZQNoteInfo::commaList(kit::Value("a.jpg")), (Texts{"a.jpg"}));
    // A trailing comma yields an empty last piece, while an empty or absent value yields no piece
    // at all.
    EXPECT_EQ(ZQNoteInfo::commaList(kit::Value("a,")), (Texts{"a", ""}));
    EXPECT_TRUE(ZQNoteInfo::commaList(kit::Value("")).empty());
    EXPECT_TRUE(ZQNoteInfo::commaList(kit::Value()).empty());
}

TEST(ZQNoteInfoTest, PreviewLinesEndAtTheFirstAbsentOne) {
    ZQNoteInfo post;
    EXPECT_TRUE(post.previewLines().empty());
    post.comment0 = "a";
    post.comment2 = "c";
    EXPECT_EQ(post.previewLines(), (Texts{"a"}));
    // Empty is not absent: an empty comment1 takes a line and lets comment2 through.
    post.comment1 = "";
    EXPECT_EQ(post.previewLines(), (Texts{"a", "", "c"}));
}

TEST(ZQNoteInfoTest, CountsShowOnlyWhenNotZero) {
    EXPECT_EQ(ZQNoteInfo::countText(kit::Value("7")), "7");
    EXPECT_EQ(ZQNoteInfo::countText(kit::Value("0")), "");
    EXPECT_EQ(ZQNoteInfo::countText(kit::Value()), "");
}

TEST(ZQNoteInfoTest, TheSupportToggleFlipsTheStateAndMovesTheCount) {
    ZQNoteInfo post;  // no isSupport in the reply: not supported
    EXPECT_FALSE(post.supported());
    // An absent count starts from 0, so supporting gives 1.
    post.toggleSupport();
    EXPECT_EQ(post.isSupport.text(), "1");
    EXPECT_EQ(post.supportCount.text(), "1");

    post.isSupport = "2";  // any non-zero value counts as supported
    post.supportCount = "5";
    // Withdrawing normalises the state to "0" and lowers the count from 5 to 4.
    post.toggleSupport();
    EXPECT_EQ(post.isSupport.text(), "0");
    EXPECT_EQ(post.supportCount.text(), "4");
}

TEST(ZQNoteInfoTest, ReplyCountsMoveByOne) {
    ZQNoteInfo post;
    post.moveCommentCount(1);
    EXPECT_EQ(post.commentCount.text(), "1");
    post.commentCount = "9";
    post.moveCommentCount(-1);
    EXPECT_EQ(post.commentCount.text(), "8");
}

}  // namespace
