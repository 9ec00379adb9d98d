/*
 * Runs one table of texts through the trimming function, where the caller decides which characters
 * count as blanks.
 */
#include "kit/foundation/Trimmed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TrimCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string text;
    std::string blanks;
    std::string expected;
};

class TrimmedTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimmedTest, TakesTheGivenBlanksFromBothEndsOnly) {
    const TrimCase& trim = GetParam();
    EXPECT_EQ(kit::trimmed(trim.text, trim.blanks), trim.expected);
}

// The text with a NUL is built with an explicit length of 3; from the bare literal it would end at
// the NUL and be empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, TrimmedTest,
    ::testing::Values(TrimCase{"BothEnds", " \t 12 \r\n", " \t\n\r", "12"},
                      TrimCase{"InnerBlanksStay", "  tap  loginBtn ", " ", "tap  loginBtn"},
                      TrimCase{"OnlyBlanks", " \n\t ", " \t\n", ""}, TrimCase{"Empty", "", " ", ""},
                      TrimCase{"BlankOutsideTheSetStays", "\v7\f", " \t\n\r", "\v7\f"},
                      TrimCase{"BlankInTheSetGoes", "\v7\f", " \v\f", "7"},
                      TrimCase{"NulIsNoBlank", std::string("\0 x", 3), " ", std::string("\0 x", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
