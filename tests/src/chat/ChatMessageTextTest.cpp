/*
 * Checks the helpers that cut message text at bracketed tokens, find emoji, split text into glyphs
 * and compare times. Most tests run a table of inputs and trace the current one, so a failure
 * names its case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/ChatMessageText.h"

namespace {

using Pieces = std::vector<std::string>;

// A closed pair of brackets becomes a piece of its own, known token or not. Brackets without a
// partner stay in the text around them, as in "]x" and "z[".
TEST(ChatMessageTextTest, CutsTextAtTokens) {
    const struct {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"", {}},
        {"plain", {"plain"}},
        {"a[微笑]b", {"a", "[微笑]", "b"}},
        {"[a][b]", {"[a]", "[b]"}},
        {"x[open", {"x[open"}},
        {"]x[y]z[", {"]x", "[y]", "z["}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChatMessageText::getImageRange(c.text), c.pieces);
    }
}

// U+20000 needs a surrogate pair in UTF-16 just as U+1F600 does, so being a pair is not enough to
// count as emoji.
TEST(ChatMessageTextTest, FindsEmojiCharacters) {
    const struct {
        const char* text;
        bool emoji;
    } cases[] = {
        {"", false},
        {"中文 abc", false},
        {"\xF0\x9F\x98\x80", true} /* U+1F600 */,
        {"\xC2\xA9", true} /* © */,
        {"1\xE2\x83\xA3", true} /* keycap one */,
        {"\xF0\xA0\x80\x80", false} /* U+20000, a Han character */,
        {"\xE3\x80\xB0", true} /* U+3030 */,
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChatMessageText::isContainsEmoji(c.text), c.emoji);
    }
}

TEST(ChatMessageTextTest, DrawsGlyphsByUnitKeepingEmojiAndPairsWhole) {
    EXPECT_EQ(ChatMessageText::glyphs("a\xF0\x9F\x98\x80中"), (Pieces{"a", "\xF0\x9F\x98\x80", "中"}));
    EXPECT_EQ(ChatMessageText::glyphs("\xF0\xA0\x80\x80z"), (Pieces{"\xF0\xA0\x80\x80", "z"}));
}

// Hour and minute are compared and the date is ignored. Both must be complete: "10:1" lacks a
// digit, so even two identical strings do not match.
TEST(ChatMessageTextTest, ATimeRepeatingThePreviousHourAndMinuteIsBlank) {
    const struct {
        const char* time;
        const char* previous;
        bool same;
    } cases[] = {
        {"2016-05-02 10:11:59", "2016-05-02 10:11:00", true},
        {"2016-06-09 10:11:00", "2016-05-02 10:11:00", true},
        {"2016-05-02 10:12:00", "2016-05-02 10:11:00", false},
        {"2016-05-02 11:11:00", "2016-05-02 10:11:00", false},
        {"2016-05-02 10:11", "2016-05-02 10:11", true},
        {"2016-05-02 10:1", "2016-05-02 10:1", false},
        {"2016-05-02 10:11", "short", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " / " + c.previous);
        EXPECT_EQ(ChatMessageText::isSameMinute(c.time, c.previous), c.same);
    }
}

}  // namespace
