/*
 * Checks that values put into a hand-back URL come out of parsing unchanged, and that text which
 * is no URL gives no result.
 */
#include "kit/clients/HandBackUrl.h"

#include <gtest/gtest.h>

namespace {

TEST(HandBackUrlTest, ValuesSurviveTheRoundTripWhateverTheirCharacters) {
    // Holds URL separators, a space, a percent sign, a plus and non-ASCII text, so a value left
    // unescaped would be cut or altered.
    const std::string awkward = "a&b=c d%/?#+中文";
    auto url = kit::HandBackUrl::make("wxApp", "oauth", "/", {{"empty", ""}, {"code", awkward}});
    EXPECT_EQ(url.find(' '), std::string::npos);

    auto parsed = kit::HandBackUrl::parse(url);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->hasScheme("WXAPP"));
    EXPECT_EQ(parsed->host(), "oauth");
    EXPECT_EQ(parsed->parameter("code"), awkward);
    EXPECT_EQ(parsed->parameter("empty"), "");
    // An empty value is still a present parameter; only an absent key gives nullopt.
    EXPECT_EQ(parsed->parameter("missing"), std::nullopt);
}

TEST(HandBackUrlTest, TextThatIsNoURLIsRejected) {
    for (const char* text : {"", "garbage", "wx://", "://host?a=1"}) {
        EXPECT_FALSE(kit::HandBackUrl::parse(text)) << text;
    }
}

}  // namespace
