/*
 * Types, pastes and deletes in the circle search field and checks which searches reach the fake
 * server and which answers get shown. A change to the text sends the whole text, and so does the
 * end of editing; an empty field or one at its full length of 15 units sends nothing. Searches
 * overlap and may arrive or be answered in any order, so helpers look them up by text and the
 * screen has to drop answers that are no longer the newest. Expected counts are running totals
 * since the screen was opened.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "circles/GuildRootViewController.h"
#include "circles/GuildSearchViewController.h"
#include "kit/ui/Utf16.h"
#include "tests/src/circles/HubFixture.h"

namespace {

constexpr const char* searchOp = "findSocsBySocNameOrSocId";
// One circle here and two in twoFound: the row count alone tells which of the two answers is on
// screen.
const char* oneFound = "<rs><soc><item><rt>0</rt><socId>c3</socId><socName>Noon</socName></item></soc></rs>";
const char* twoFound =
    "<rs><soc><item><rt>0</rt><socId>c1</socId><socName>Dawn</socName></item>"
    "<item><rt>0</rt><socId>c2</socId><socName>Dusk</socName></item></soc></rs>";

class GuildSearchScreenTest : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        // The way to the search screen leads through the circles home, which asks for its types,
        // so that request needs an answer too.
        device.server().reply("getSocTypeList", FakeReply::xml(emptyReply));
        // This answer holds for all searches of a test until the test sets another.
        device.server().reply("findSocsBySocNameOrSocId", FakeReply::xml(twoFound));
    }
    // From the hub to the circles home, then its search button.
    GuildSearchViewController& openSearch() {
        openHub();
        EXPECT_TRUE(device.ui().selectRow("tableView", 0));
        EXPECT_TRUE(device.ui().tap("serchBtn"));
        auto* search = top<GuildSearchViewController>();
        EXPECT_NE(search, nullptr);
        return *search;
    }
    // The texts searched, sorted: searches run side by side and may reach the server in any order.
    std::vector<std::string> searched() {
        std::vector<std::string> texts;
        for (const auto& command : device.server().commands("findSocsBySocNameOrSocId")) {
            texts.push_back(command.field("str"));
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // Gives the first command with that text, even if it was searched twice, and an empty string
    // if it was not searched.
    std::string rawSearch(const std::string& text) {
        for (const auto& command : device.server().commands("findSocsBySocNameOrSocId")) {
            if (command.field("str") == text) {
                return command.raw;
            }
        }
        return "";
    }
    // Waits for that many searches in all, then a short while for any beyond it.
    void expectSearches(std::size_t count) {
        // With a count of 0 there is no arrival to wait for; the pause alone then has to bring out
        // an unwanted search.
        if (count > 0) {
            waitForCommands("findSocsBySocNameOrSocId", count);
        }
        settle();
        EXPECT_EQ(device.server().commands("findSocsBySocNameOrSocId").size(), count);
    }
    // Where the search for that text stands among the searches as they reached the server.
    std::size_t arrivalOf(const std::string& text) {
        auto commands = device.server().commands(searchOp);
        auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const auto& command) { return command.field("str") == text; });
        // The result is the index that answerStalled() takes. For a text that has not arrived it
        // equals the number of commands, so wait for the arrival first.
        return static_cast<std::size_t>(found - commands.begin());
    }
    std::string fieldText() { return device.ui().findAs<kit::TextField>("textField")->text(); }
    static bool noContentShown(GuildSearchViewController& screen) {
        return !screen.showLoad->noContentImage()->hidden;
    }
};

// Typing goes in one character at a time, so "a<&" makes three searches, each with all the text so
// far. In the raw request the last two characters must appear as entities, or they would break the
// XML.
TEST_F(GuildSearchScreenTest, EveryChangeSendsTheWholeEscapedTextAndShowsTheReply) {
    GuildSearchViewController& screen = openSearch();
    EXPECT_TRUE(noContentShown(screen));
    ASSERT_TRUE(device.ui().type("textField", "a<&"));
    expectSearches(3);
    EXPECT_EQ(searched(), (std::vector<std::string>{"a", "a<", "a<&"}));
    EXPECT_EQ(rawSearch("a<&"),
              "<request><opType>findSocsBySocNameOrSocId</opType><str>a&lt;&amp;</str></request>");
    waitFor([&] { return screen.tabLeView->totalRows() == 2; });
    EXPECT_FALSE(noContentShown(screen));
    EXPECT_EQ(screen.tabLeView->rectForRowAtIndexPath({0, 1}).size.height, 60.0);
}

// Fourteen letters give fourteen searches. The fifteenth, "o", enters the field but sends nothing,
// and "p" does not get in at all. Deleting "o" is a change back to fourteen letters, which is
// searched again: fifteen in total, with that text among them twice.
TEST_F(GuildSearchScreenTest, TheFifteenthUnitIsNotSearchedAndTheSixteenthIsRefused) {
    openSearch();
    ASSERT_TRUE(device.ui().type("textField", "abcdefghijklmn"));
    expectSearches(14);
    ASSERT_TRUE(device.ui().type("textField", "o"));
    device.ui().type("textField", "p");
    EXPECT_EQ(fieldText(), "abcdefghijklmno");
    expectSearches(14);

    ASSERT_TRUE(device.ui().deleteBackward("textField"));
    expectSearches(15);
    const auto texts = searched();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "abcdefghijklmn"), 2);
}

// Ten units are in the field, so a paste of ten more makes 20 and is cut to 15, keeping "KLMNO" of
// it. The full field is not searched and takes no further paste, so the total stays at the ten
// searches from typing.
TEST_F(GuildSearchScreenTest, AnOverlongPasteGetsThroughOnceAndIsCutBackUnsearched) {
    openSearch();
    ASSERT_TRUE(device.ui().type("textField", "abcdefghij"));
    expectSearches(10);
    ASSERT_TRUE(device.ui().paste("textField", "KLMNOPQRST"));
    EXPECT_EQ(fieldText(), "abcdefghijKLMNO");
    device.ui().paste("textField", "x");
    expectSearches(10);
}

struct TypedCase {
    const char* name;
    const char* text;
    bool accepted;
};

class SearchFieldCharacterTest : public GuildSearchScreenTest,
                                 public ::testing::WithParamInterface<TypedCase> {};

// A paste is refused as a whole: "跑" followed by a face leaves the field empty, without the first
// character. An accepted paste is one change and makes one search, however many characters it has.
TEST_P(SearchFieldCharacterTest, EmojiAreRefusedOtherSymbolsTyped) {
    openSearch();
    device.ui().paste("textField", GetParam().text);
    EXPECT_EQ(fieldText(), GetParam().accepted ? GetParam().text : "");
    expectSearches(GetParam().accepted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, SearchFieldCharacterTest,
    ::testing::Values(TypedCase{"Face", "跑\U0001F600", false}, TypedCase{"Copyright", "\u00A9", false},
                      TypedCase{"Keycap", "1\u20E3", false}, TypedCase{"Watch", "\u231A", false},
                      TypedCase{"Sun", "\u2600", true}, TypedCase{"Plane", "\u2708", true},
                      TypedCase{"Blanks", "  ", true}, TypedCase{"Han", "跑团", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildSearchScreenTest, ClearingTheFieldEmptiesTheListWithoutARequest) {
    GuildSearchViewController& screen = openSearch();
    ASSERT_TRUE(device.ui().type("textField", "a"));
    waitFor([&] { return screen.tabLeView->totalRows() == 2; });
    ASSERT_TRUE(device.ui().deleteBackward("textField"));
    // Read without a wait: the rows must go at the deletion itself, since no answer will come to
    // remove them. The total stays at the one search for "a".
    EXPECT_EQ(screen.tabLeView->totalRows(), 0);
    EXPECT_TRUE(noContentShown(screen));
    expectSearches(1);
}

// Editing can end in two ways, with the return key or by dragging the result list, and both search
// the unchanged text again. That is why "ab" and "abc" each appear twice in the list at the end.
TEST_F(GuildSearchScreenTest, EndingEditingSearchesTheTextAgain) {
    GuildSearchViewController& screen = openSearch();
    ASSERT_TRUE(device.ui().type("textField", "ab"));
    expectSearches(2);
    ASSERT_TRUE(device.ui().pressReturn("textField"));
    expectSearches(3);
    waitFor([&] { return screen.tabLeView->totalRows() == 2; });

    ASSERT_TRUE(device.ui().type("textField", "c"));
    expectSearches(4);
    screen.tabLeView->drag({0, 30});
    expectSearches(5);
    EXPECT_EQ(searched(), (std::vector<std::string>{"a", "ab", "ab", "abc", "abc"}));
}

struct SearchFailureCase {
    const char* name;
    FakeReply reply;
    const char* toast;
};

class SearchFailureTest : public GuildSearchScreenTest,
                          public ::testing::WithParamInterface<SearchFailureCase> {};

// The first search fills two rows, then the next one fails. The toast shows that the failure was
// handled, and only then does the row count say anything about the rows being kept.
TEST_P(SearchFailureTest, TheResultsShownStay) {
    GuildSearchViewController& screen = openSearch();
    ASSERT_TRUE(device.ui().type("textField", "a"));
    waitFor([&] { return screen.tabLeView->totalRows() == 2; });
    device.server().reply("findSocsBySocNameOrSocId", GetParam().reply);
    ASSERT_TRUE(device.ui().type("textField", "b"));
    waitFor([] { return toastShown(GetParam().toast); });
    EXPECT_EQ(screen.tabLeView->totalRows(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SearchFailureTest,
    ::testing::Values(
        SearchFailureCase{"Refused", FakeReply::xml("<rs><soc><item><rt>1</rt></item></soc></rs>"), "系统忙"},
        SearchFailureCase{"RefusedBare", FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙"},
        SearchFailureCase{"Lost", FakeReply::close(), "网络不给力"}),
    [](const auto& info) { return std::string(info.param.name); });

// "d" is searched on typing and again on return, two in all. Row 1 of twoFound is "c2", which must
// be the circle asked for and handed on. After coming back the field still holds "d", and typing
// "u" must add exactly one search for "du"; a change handled twice would make the total four.
TEST_F(GuildSearchScreenTest, AFoundCircleOpensAndTypingAfterComingBackSearchesOncePerChange) {
    GuildSearchViewController& screen = openSearch();
    ASSERT_TRUE(device.ui().type("textField", "d"));
    ASSERT_TRUE(device.ui().pressReturn("textField"));
    expectSearches(2);
    waitFor([&] { return screen.tabLeView->totalRows() == 2; });
    device.server().reply("findSocInfoBySocId", FakeReply::xml("<rs><rt>0</rt><socId>c2</socId></rs>"));
    ASSERT_TRUE(device.ui().selectRow("tabLeView", 1));
    waitFor([&] { return device.topScreenName() == "GuildDetailsViewController"; });
    EXPECT_EQ(device.server().commands("findSocInfoBySocId").at(0).raw,
              "<request><opType>findSocInfoBySocId</opType><socId>c2</socId><userId>1001</userId></request>");
    EXPECT_EQ(standIn()->property("passInfo")["socId"], kit::Value("c2"));

    // Without animation the search screen is on top again at once, so typing can follow directly.
    screen.navigationController()->popViewControllerAnimated(false);
    ASSERT_TRUE(device.ui().type("textField", "u"));
    expectSearches(3);
    EXPECT_EQ(searched(), (std::vector<std::string>{"d", "d", "du"}));
}

TEST_F(GuildSearchScreenTest, AFoundCircleTappedTwiceBeforeItsAnswerOpensOneHome) {
    GuildSearchViewController& screen = openSearch();
    ASSERT_TRUE(device.ui().type("textField", "d"));
    waitFor([&] { return screen.tabLeView->totalRows() == 2; });
    device.server().reply("findSocInfoBySocId", FakeReply::stall());
    ASSERT_TRUE(device.ui().selectRow("tabLeView", 1));
    ASSERT_TRUE(device.ui().selectRow("tabLeView", 1));
    // Both requests have to be at the server before the reply is changed; a late one would be
    // answered directly instead of being held.
    waitForCommands("findSocInfoBySocId", 2);
    const std::size_t stacked = screen.navigationController()->viewControllers().size();

    // The two answers come in either order; only the newer tap's opens.
    device.server().reply("findSocInfoBySocId", FakeReply::xml("<rs><rt>0</rt><socId>c2</socId></rs>"));
    device.server().releaseStalled();
    // The log line shows that the older tap's answer came in and was discarded. Together with
    // settle() it keeps the stack from being counted before a second page could have been pushed.
    waitFor([&] { return logged("the reply to findSocInfoBySocId is dropped"); });
    waitFor([&] { return device.topScreenName() == "GuildDetailsViewController"; });
    settle();
    EXPECT_EQ(screen.navigationController()->viewControllers().size(), stacked + 1);
}

// The answer to "ab" is given first and shows one row; the answer to the older "a" follows with
// two. Staying at one row shows that the late answer did not replace the newer one.
TEST_F(GuildSearchScreenTest, OnlyTheNewestSearchIsShownWhateverOrderTheAnswersComeIn) {
    GuildSearchViewController& screen = openSearch();
    device.server().reply(searchOp, FakeReply::stall());
    ASSERT_TRUE(device.ui().type("textField", "ab"));
    waitForCommands(searchOp, 2);
    // The searches for "a" and "ab" may reach the server in either order, so their index is looked
    // up by text.
    device.server().answerStalled(searchOp, arrivalOf("ab"), FakeReply::xml(oneFound));
    waitFor([&] { return screen.tabLeView->totalRows() == 1; });
    device.server().answerStalled(searchOp, arrivalOf("a"), FakeReply::xml(twoFound));
    // Without waiting for this line the count could be read before the old answer landed, and the
    // test would pass for nothing.
    waitFor([&] { return logged("the reply to findSocsBySocNameOrSocId is dropped"); });
    EXPECT_EQ(screen.tabLeView->totalRows(), 1);
}

// Clearing the field sends no search of its own, yet it must outdate the one under way. Index 0 is
// that single search; its two circles arrive at an empty field and must be dropped, leaving the
// no-content picture.
TEST_F(GuildSearchScreenTest, AnAnswerLandingAfterTheFieldWasClearedFillsNothing) {
    GuildSearchViewController& screen = openSearch();
    device.server().reply(searchOp, FakeReply::stall());
    ASSERT_TRUE(device.ui().type("textField", "a"));
    waitForCommands(searchOp, 1);
    ASSERT_TRUE(device.ui().deleteBackward("textField"));
    device.server().answerStalled(searchOp, 0, FakeReply::xml(twoFound));
    waitFor([&] { return logged("the reply to findSocsBySocNameOrSocId is dropped"); });
    EXPECT_EQ(screen.tabLeView->totalRows(), 0);
    EXPECT_TRUE(noContentShown(screen));
}

}  // namespace
