/*
 * Checks that ColorHex::colorWithHexString reads six hex digits, with optional outer whitespace
 * and prefix, as a colour, and gives clear for text of another length.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/ColorHex.h"

namespace {

// Divides in float before widening, so 0x62 gives the float nearest 98/255. Dividing in double
// gives a slightly different number, which an exact comparison would reject.
double channel(int value) {
    return static_cast<float>(value) / 255.0f;
}

const kit::Color toastBlue = kit::Color::rgba(channel(0x1f), channel(0x62), channel(0x8c));

struct HexCase {
    std::string text;
    kit::Color expected;
};

class ColorHexStrings : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorHexStrings, ReadAsTheColourOrClear) {
    EXPECT_EQ(ColorHex::colorWithHexString(GetParam().text), GetParam().expected)
        << "\"" << GetParam().text << "\"";
}

// The order of prefixes matters: "0X#1f628c" is accepted, while "#0X1f628c" is clear. In "1z628c"
// the first pair stops at z and counts as 1, and "zz" counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorHexStrings,
    ::testing::Values(HexCase{"1f628c", toastBlue}, HexCase{"1F628C", toastBlue},
                      HexCase{"#1f628c", toastBlue}, HexCase{"0X1f628c", toastBlue},
                      HexCase{"0x1F628c", toastBlue}, HexCase{"0X#1f628c", toastBlue},
                      HexCase{"  1f628c\n", toastBlue}, HexCase{"\t#1F628C \r\n", toastBlue},
                      HexCase{"ffffff", kit::Color::white()}, HexCase{"000000", kit::Color::black()},
                      // a pair is read up to its first character that is not a hex digit
                      HexCase{"zz628c", kit::Color::rgba(0, channel(0x62), channel(0x8c))},
                      HexCase{"1z628c", kit::Color::rgba(channel(0x1), channel(0x62), channel(0x8c))},
                      HexCase{"1f628", kit::Color::clear()}, HexCase{"#1f628", kit::Color::clear()},
                      HexCase{"#1f628c80", kit::Color::clear()}, HexCase{"#0X1f628c", kit::Color::clear()},
                      HexCase{"", kit::Color::clear()}, HexCase{"   \n  ", kit::Color::clear()}));

TEST(ColorHex, KeepsTheGivenAlpha) {
    EXPECT_EQ(ColorHex::colorWithHexString("#ffffff", 0.5), kit::Color::rgba(1, 1, 1, 0.5));
    // Five digits give plain clear; the alpha of 0.5 is not applied to it.
    EXPECT_EQ(ColorHex::colorWithHexString("fffff", 0.5), kit::Color::clear());
}

}  // namespace
