/*
 * Checks a length limit on text fields, both when a change is proposed and when the text has
 * already grown too long. Lengths count characters, not bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "chat/FieldLimit.h"

namespace {

TEST(FieldLimitTest, AChangePastTheLimitIsCutAtIt) {
    const struct {
        const char* before;
        kit::Range range;
        const char* typed;
        bool allowed;
        const char* after;
    } cases[] = {
        {"abc", {3, 0}, "d", true, "abc"},  {"abc", {3, 0}, "de", false, "abcd"},
        {"abc", {1, 1}, "XY", true, "abc"}, {"abc", {1, 0}, "XY", false, "aXYb"},
        {"ab", {2, 0}, "跑步", true, "ab"}, {"abc", {3, 0}, "跑步", false, "abc跑"},
        {"abc", {0, 3}, "", true, "abc"},
    };
    // A change that fits is allowed and leaves the field alone. One that does not is refused, and
    // the cut result is written at once: XY put into "abc" at 1 makes "aXYbc", cut to "aXYb".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto field = kit::View::make<kit::TextField>(kit::Rect::make(0, 0, 100, 30));
        field->setText(c.before);
        EXPECT_EQ(FieldLimit::allowsChange(*field, c.range, c.typed, 4), c.allowed);
        EXPECT_EQ(field->text(), c.after);
    }
}

TEST(FieldLimitTest, AGrownTextIsCutBack) {
    auto field = kit::View::make<kit::TextField>(kit::Rect::make(0, 0, 100, 30));
    field->setText("abcdef");
    FieldLimit::clamp(*field, 4);
    EXPECT_EQ(field->text(), "abcd");
    // Text already at the limit must come through a second clamp unchanged.
    FieldLimit::clamp(*field, 4);
    EXPECT_EQ(field->text(), "abcd");
}

}  // namespace
