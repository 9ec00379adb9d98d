/*
 * Checks how text is broken into lines and measured, with widths that follow from the font size
 * alone, so the expected numbers can be worked out by hand. One parametrised test lays out each
 * case and compares lines, places and size; a second covers bytes that are not UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/TextMetrics.h"

namespace kit {
namespace {

// Font 20: an ASCII character is 11 wide, any other 20, a line 24 high.
struct LayoutCase {
    const char* name;
    std::string text;
    // Zero sets no limit here, and likewise for maxLines.
    double maxWidth;
    int maxLines;
    std::vector<std::string> lines;
    double width;
};

class TextLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutTest, WrapsAndMeasures) {
    const auto& c = GetParam();
    auto layout = TextMetrics::layout(c.text, 20, c.maxWidth, c.maxLines);
    EXPECT_EQ(layout.lines, c.lines);
    // Each line is the text from its start: drawing colours characters by their place in the text.
    ASSERT_EQ(layout.starts.size(), layout.lines.size());
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // The starts are byte offsets, as substr and size count bytes.
        EXPECT_EQ(c.text.substr(layout.starts[i], layout.lines[i].size()), layout.lines[i]) << i;
    }
    EXPECT_DOUBLE_EQ(layout.size.width, c.width);
    EXPECT_DOUBLE_EQ(layout.size.height, 24.0 * double(c.lines.size()));
}

// At width 60 "hello" takes 5 * 11 = 55 and the space at the break belongs to neither line. At 50
// a long word breaks after four letters, 44, since a fifth would make 55. Three Han characters
// take 60 of 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    testing::Values(
        LayoutCase{"Empty", "", 0, 0, {}, 0}, LayoutCase{"OneLine", "run 5km", 0, 0, {"run 5km"}, 77},
        LayoutCase{"Han", "我已运动", 0, 0, {"我已运动"}, 80},
        LayoutCase{"MixedWithEmoji", "ok\xF0\x9F\x98\x80", 0, 0, {"ok\xF0\x9F\x98\x80"}, 42},
        LayoutCase{"WrapsAtTheSpace", "hello world", 60, 0, {"hello", "world"}, 55},
        LayoutCase{"LongWordBreaksInside", "abcdefgh", 50, 0, {"abcd", "efgh"}, 44},
        LayoutCase{"HanBreaksBetweenCharacters", "我已运动五公里", 70, 0, {"我已运", "动五公", "里"}, 60},
        LayoutCase{"NewlinesAlwaysBreak", "a\n\nb", 0, 0, {"a", "", "b"}, 11},
        LayoutCase{"MaxLinesCutsTheRest", "one two three", 40, 2, {"one", "two"}, 33}),
    [](const auto& info) { return info.param.name; });

TEST(TextMetricsTest, MalformedUtf8IsMeasuredNotCrashedOn) {
    // The literal is split so that the "b" is not read as one more digit of the hex escape. The
    // bad byte is measured like a character outside ASCII, at the full font size.
    EXPECT_DOUBLE_EQ(TextMetrics::widthOfText("a\xFF"
                                              "b",
                                              10),
                     5.5 + 10 + 5.5);
    EXPECT_DOUBLE_EQ(TextMetrics::lineHeight(15), 18);
}

}  // namespace
}  // namespace kit
