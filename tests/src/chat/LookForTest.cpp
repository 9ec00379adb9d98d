/*
 * Drives the user search screen through a simulated phone and a scripted server, and checks the
 * searches sent, the rows listed, the no-content image, the toasts and the person pages opened.
 * Each test sets the findFriend reply first, then calls open(), then acts through ui(). Replies
 * arrive asynchronously, so a test waits for a number of commands, an observed parser call or a
 * visible effect before it looks at the screen. Command counts run on through a whole test, so an
 * expected number includes the searches of all earlier steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "chat/LookForViewController.h"
#include "chat/SeekTypeViewController.h"
#include "tests/src/chat/MessagesFixture.h"

namespace {

using ::testing::Contains;
using ::testing::UnorderedElementsAre;

// Builds one user of a search reply. The signature is made from the id, so a row can be traced to
// its user: id 31 gives "签名31". The default sex "1" is shown as male, "0" as female.
std::string found(const char* id, const char* name, const char* sex = "1") {
    return MessagesFixture::item(std::string("<userId>") + id + "</userId><userName>" + name +
                                 "</userName><userSex>" + sex + "</userSex><userSign>签名" + id +
                                 "</userSign><userHead></userHead>");
}

class LookFor : public MessagesFixture {
  protected:
    // Reaches the screen as a user does, by the first row of the menu, so the navigation stack
    // then holds hub, menu and search.
    LookForViewController& open() {
        auto menu = fromStoryboard<SeekTypeViewController>("SeekTypeViewController");
        push(menu);
        EXPECT_TRUE(ui().selectRow("tableView", 0));
        auto* screen = dynamic_cast<LookForViewController*>(device.topScreen());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // Types and waits until the reply of the last search has been read.
    void typeAndRead(const std::string& text) {
        // The observer and the count must be taken before typing, or a quick search or reply would
        // be missed or counted as old. A text of several characters sends several searches; the
        // count waits only for the first of them, so a test that needs the rest waits for its own
        // total.
        auto read = device.observe("parserAddLookRequest");
        std::size_t searches = sent("findFriend");
        ASSERT_TRUE(ui().type("lookTextField", text));
        ASSERT_TRUE(server().waitForCommands("findFriend", searches + 1));
        ASSERT_TRUE(waitFor([&] { return !read->empty(); }));
        settle();
    }
    std::vector<std::string> searchedNames() {
        std::vector<std::string> names;
        for (const auto& command : server().commands("findFriend")) {
            names.push_back(command.field("userName"));
        }
        return names;
    }
};

TEST_F(LookFor, EveryChangeOfTheTextSearchesAndTheFoundUsersAreListed) {
    server().reply("findFriend",
                   FakeReply::xml(reply("<rt>0</rt>" + found("31", "李雷", "0") + found("32", "Amy"))));
    LookForViewController& screen = open();
    typeAndRead("李a");
    ASSERT_TRUE(server().waitForCommands("findFriend", 2));
    // Compared without order, so the test does not depend on which of the two searches reaches the
    // server first.
    EXPECT_THAT(searchedNames(), UnorderedElementsAre("李", "李a"));
    // The second field names the signed-in user, the same in both searches, so it does not matter
    // which one came first.
    EXPECT_EQ(server().commands("findFriend").at(0).fields.at(1),
              (std::pair<std::string, std::string>{"userId", "12"}));
    kit::TableView& table = *screen.lookForTable;
    ASSERT_EQ(table.totalRows(), 2);
    EXPECT_EQ(rowName(table, 0), "李雷");
    EXPECT_EQ(inRow(table, 0, "detailLabel")->text(), "签名31");
    EXPECT_EQ(inRow<kit::ImageView>(table, 0, "sexImage")->displayText(), "female");
    EXPECT_EQ(inRow<kit::ImageView>(table, 1, "sexImage")->displayText(), "male");
    EXPECT_TRUE(screen.showLoad->noContentImage()->hidden);

    // Deleting the last character searches with an empty name; the return key searches again.
    ASSERT_TRUE(ui().deleteBackward("lookTextField", 2));
    // Two searches for "李" and "李a", then two for the deletions, which leave "李" and then the
    // empty text.
    ASSERT_TRUE(server().waitForCommands("findFriend", 4));
    EXPECT_THAT(searchedNames(), Contains(""));
    ASSERT_TRUE(ui().type("lookTextField", "<&>"));
    ASSERT_TRUE(ui().pressReturn("lookTextField"));
    // Typing "<&>" adds three searches, one for each character, and the return key adds one more:
    // 4 + 3 + 1 = 8.
    ASSERT_TRUE(server().waitForCommands("findFriend", 8));
    const std::vector<std::string> names = searchedNames();
    // One search comes from typing the last character and one from the return key, which searches
    // although the text has not changed.
    EXPECT_EQ(std::count(names.begin(), names.end(), "<&>"), 2);
    auto commands = server().commands("findFriend");
    // The raw command is examined because the name has to be escaped to stay valid XML; the parsed
    // field would show "<&>" in any case.
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const ReceivedCommand& command) {
        return command.raw.find("<userName>&lt;&amp;&gt;</userName>") != std::string::npos;
    }));
}

TEST_F(LookFor, TheTextHoldsThirtyUnitsAndACutPasteSendsNoSearch) {
    server().reply("findFriend", FakeReply::xml(reply("")));
    LookForViewController& screen = open();
    ASSERT_TRUE(ui().paste("lookTextField", std::string(29, 'a')));
    ASSERT_TRUE(ui().type("lookTextField", "b"));
    // The paste is one change and the "b" another, which brings the text to exactly 30.
    ASSERT_TRUE(server().waitForCommands("findFriend", 2));
    // The result is not asserted, as the full field takes no 31st character; the text is checked
    // instead.
    ui().type("lookTextField", "c");
    EXPECT_EQ(screen.lookTextField->text(), std::string(29, 'a') + "b");
    ASSERT_TRUE(ui().deleteBackward("lookTextField", 5));
    // Five deletions leave 25 characters and add five searches to the two before. The refused "c"
    // added none.
    ASSERT_TRUE(server().waitForCommands("findFriend", 7));
    // Only five places are free, so the paste is cut to "01234".
    ui().paste("lookTextField", "0123456789");
    EXPECT_EQ(screen.lookTextField->text(), std::string(25, 'a') + "01234");
    // Gives a search that should not exist time to arrive; without it the count could be right
    // merely because it was read early.
    settle();
    EXPECT_EQ(sent("findFriend"), 7u);
}

TEST_F(LookFor, AComposedCharacterMayPassTheLimitUntilTheCompositionEnds) {
    server().reply("findFriend", FakeReply::xml(reply("")));
    LookForViewController& screen = open();
    const std::string typed(28, 'a');
    ASSERT_TRUE(ui().paste("lookTextField", typed));
    // The composing letters are searched for as they stand, past the limit.
    for (const char* letters : {"z", "zh", "zho"}) {
        // The text grows to 29, 30 and then 31 units, and the last step is accepted only because
        // the letters are still being composed.
        ASSERT_TRUE(ui().compose("lookTextField", letters));
    }
    EXPECT_EQ(screen.lookTextField->text(), typed + "zho");
    // One search for the paste and one for each of the three composing steps.
    ASSERT_TRUE(server().waitForCommands("findFriend", 4));
    EXPECT_THAT(searchedNames(), Contains(typed + "zho"));

    // The chosen character ends the composition within the limit; letters kept as typed are cut.
    ASSERT_TRUE(ui().compose("lookTextField", "中"));
    ASSERT_TRUE(ui().commitComposition("lookTextField"));
    // The single character replaces the three letters, so the text is 28 + 1 = 29 units and
    // nothing is cut.
    EXPECT_EQ(screen.lookTextField->text(), typed + "中");
    for (const char* letters : {"g", "gu", "guo"}) {
        ASSERT_TRUE(ui().compose("lookTextField", letters));
    }
    ASSERT_TRUE(ui().commitComposition("lookTextField"));
    // Composing "guo" reaches 29 + 3 = 32 units; ending the composition cuts the text back to 30,
    // which leaves room for the "g" alone.
    EXPECT_EQ(screen.lookTextField->text(), typed + "中g");
    // One paste, seven composing steps and two commits make ten, so ending a composition searches
    // as well.
    ASSERT_TRUE(server().waitForCommands("findFriend", 10));
    EXPECT_THAT(searchedNames(), Contains(typed + "中g"));
}

TEST_F(LookFor, AReplyWithoutUsersShowsNoContentAndTheClearButtonEmptiesTheList) {
    server().reply("findFriend", FakeReply::xml(reply(found("31", "李雷"))));
    LookForViewController& screen = open();
    typeAndRead("李");
    ASSERT_EQ(screen.lookForTable->totalRows(), 1);
    ASSERT_TRUE(ui().tap("cancelBtn"));
    EXPECT_EQ(screen.lookTextField->text(), "");
    EXPECT_EQ(screen.lookForTable->totalRows(), 0);
    // An emptied list is presented like a search that found nobody.
    EXPECT_FALSE(screen.showLoad->noContentImage()->hidden);

    server().reply("findFriend", FakeReply::xml(reply("<rt>0</rt>")));
    typeAndRead("x");
    EXPECT_EQ(screen.lookForTable->totalRows(), 0);
    EXPECT_FALSE(screen.showLoad->noContentImage()->hidden);
}

TEST_F(LookFor, ASearchAnsweredAfterTheClearButtonFillsNothing) {
    server().reply("findFriend", FakeReply::stall());
    LookForViewController& screen = open();
    ASSERT_TRUE(ui().type("lookTextField", "李"));
    ASSERT_TRUE(server().waitForCommands("findFriend"));
    // Observed from before the tap, so any reading of the late reply would be recorded.
    auto read = device.observe("parserAddLookRequest");
    ASSERT_TRUE(ui().tap("cancelBtn"));
    server().reply("findFriend", FakeReply::xml(reply(found("31", "李雷"))));
    server().releaseStalled();
    settle();
    // The late reply does not even reach the parser, which is a stricter check than the empty
    // table below.
    EXPECT_TRUE(read->empty());
    EXPECT_EQ(screen.lookForTable->totalRows(), 0);
    EXPECT_FALSE(screen.showLoad->noContentImage()->hidden);
}

TEST_F(LookFor, AReplacedSearchIsDroppedButItsFailureStillShowsTheToast) {
    server().reply("findFriend", FakeReply::stall());
    LookForViewController& screen = open();
    ASSERT_TRUE(ui().type("lookTextField", "a"));
    ASSERT_TRUE(server().waitForCommands("findFriend"));
    // Set once the first search is held by the server, so that only the search for "am" is
    // answered with Amy.
    server().reply("findFriend", FakeReply::xml(reply(found("32", "Amy"))));
    auto read = device.observe("parserAddLookRequest");
    ASSERT_TRUE(ui().type("lookTextField", "m"));
    ASSERT_TRUE(waitFor([&] { return !read->empty(); }));
    EXPECT_EQ(rowName(*screen.lookForTable, 0), "Amy");
    // The first search times out on its own.
    device.advance(15);
    ASSERT_TRUE(waitFor([] { return toastShown("网络不给力"); }));
    // The one reading is that of the second search. The timeout brings up the toast but neither
    // reaches the parser nor touches the rows already listed.
    EXPECT_EQ(read->size(), 1u);
    EXPECT_EQ(screen.lookForTable->totalRows(), 1);
    EXPECT_TRUE(screen.showLoad->noContentImage()->hidden);
}

TEST_F(LookFor, AFailedSearchOfAnEmptyListShowsNoContent) {
    server().reply("findFriend", FakeReply::close());
    LookForViewController& screen = open();
    ASSERT_TRUE(ui().type("lookTextField", "a"));
    ASSERT_TRUE(waitFor([] { return toastShown("网络不给力"); }));
    // With no rows to keep, the failure shows the image; in the test above, the listed row keeps
    // it hidden.
    EXPECT_FALSE(screen.showLoad->noContentImage()->hidden);
}

TEST_F(LookFor, ARowOpensThePersonPageExceptTheUsersOwn) {
    // The first row carries id 12, the signed-in user, and the second a stranger.
    server().reply("findFriend", FakeReply::xml(reply(found("12", "跑者") + found("31", "李雷"))));
    server().reply("getAllInformationById", FakeReply::xml(reply("<rt>0</rt><userId>31</userId>")));
    LookForViewController& screen = open();
    typeAndRead("跑");
    // Counted beforehand, so the check below concerns this tap alone.
    std::size_t asked = sent("getAllInformationById");
    ASSERT_TRUE(ui().selectRow("lookForTable", 0));
    settle();
    EXPECT_EQ(sent("getAllInformationById"), asked);
    EXPECT_TRUE(screen.showLoad->loadImage()->hidden);

    ASSERT_TRUE(ui().selectRow("lookForTable", 1));
    // Checked right after the tap, while the record is still being fetched; the image goes once
    // the answer has been handled.
    EXPECT_FALSE(screen.showLoad->loadImage()->hidden);
    ASSERT_TRUE(awaitPersonRecord("31"));
    ASSERT_TRUE(waitFor([&] { return screen.showLoad->loadImage()->hidden; }));
    EXPECT_EQ(personPageUserId(), "31");
}

TEST_F(LookFor, OfTwoRowsTappedBeforeTheirAnswersOnlyTheLaterOpensItsPage) {
    server().reply("findFriend", FakeReply::xml(reply(found("31", "李雷") + found("32", "李白"))));
    server().reply("getAllInformationById", FakeReply::stall());
    open();
    typeAndRead("李");
    // Waits until the record of this person has been asked for and returns the position of that
    // command, by which answerStalled picks the request to answer. On a timeout the expectation
    // fails and 0 is returned, so the test still runs on.
    const auto askedAt = [&](const std::string& personId) {
        std::optional<std::size_t> index;
        EXPECT_TRUE(waitFor([&] {
            auto asked = server().fieldValues("getAllInformationById", "friendId");
            auto found = std::find(asked.begin(), asked.end(), personId);
            index = found == asked.end() ? std::nullopt : std::optional<std::size_t>(found - asked.begin());
            return index.has_value();
        }));
        return index.value_or(0);
    };
    ASSERT_TRUE(ui().selectRow("lookForTable", 0));
    const std::size_t first = askedAt("31");
    ASSERT_TRUE(ui().selectRow("lookForTable", 1));
    const std::size_t second = askedAt("32");

    // The earlier tap's answer comes first: the later tap replaced it.
    server().answerStalled("getAllInformationById", first,
                           FakeReply::xml(reply("<rt>0</rt><userId>31</userId>")));
    // Lets the replaced answer be handled fully before the next one, so a page wrongly opened for
    // 31 would show up in the count of screens.
    settle();
    server().answerStalled("getAllInformationById", second,
                           FakeReply::xml(reply("<rt>0</rt><userId>32</userId>")));
    ASSERT_TRUE(waitFor([&] { return personPage() != nullptr; }));
    settle();
    EXPECT_EQ(personPageUserId(), "32");
    EXPECT_EQ(navigation->viewControllers().size(), 4u) << "hub, menu, search and one person page";
}

// One person record that must not open a page, with whether the user is told about it.
struct RefusedPerson {
    const char* elements;
    // The server's own refusal is silent; a record without a usable code is told.
    bool toldBusy;
};

class LookForRefusedPerson : public LookFor, public ::testing::WithParamInterface<RefusedPerson> {};

// A record refused by rt 1 or naming no usable rt opens nothing.
TEST_P(LookForRefusedPerson, OpensNothing) {
    server().reply("findFriend", FakeReply::xml(reply(found("31", "李雷"))));
    server().reply("getAllInformationById", FakeReply::xml(reply(GetParam().elements)));
    LookForViewController& screen = open();
    typeAndRead("李");
    ASSERT_TRUE(ui().selectRow("lookForTable", 0));
    ASSERT_TRUE(awaitPersonRecord("31"));
    // The loading image disappears for a refused record too, which marks the answer as handled
    // before the checks.
    ASSERT_TRUE(waitFor([&] { return screen.showLoad->loadImage()->hidden; }));
    EXPECT_EQ(device.topScreen(), &screen);
    // Compares both ways: the toast must appear for an unusable code and must stay away for a
    // plain refusal.
    EXPECT_EQ(toastShown("系统忙"), GetParam().toldBusy);
}

// A refusal by code 1, a record with no code at all, and one whose code is not a number.
INSTANTIATE_TEST_SUITE_P(Records, LookForRefusedPerson,
                         ::testing::Values(RefusedPerson{"<rt>1</rt>", false},
                                           RefusedPerson{"<userId>31</userId>", true},
                                           RefusedPerson{"<rt>x</rt><userId>31</userId>", true}));

TEST_F(LookFor, RepliesArrivingWhileCoveredAreNotRead) {
    server().reply("findFriend", FakeReply::stall());
    LookForViewController& screen = open();
    ASSERT_TRUE(ui().type("lookTextField", "a"));
    ASSERT_TRUE(server().waitForCommands("findFriend"));
    // Covered only after the search has reached the server, so the reply is sure to arrive while
    // another screen is on top.
    navigation->pushViewController(std::make_shared<PlaceholderViewController>("Cover"), false);
    server().reply("findFriend", FakeReply::xml(reply(found("31", "李雷"))));
    server().releaseStalled();
    settle();
    EXPECT_EQ(screen.lookForTable->totalRows(), 0);
}

}  // namespace
