/*
 * Drives the lists of a person's fans and followed users against a fake server. Both screens share
 * a base class, so a ListCase holds what differs and many tests run once for each list. A test
 * sets the reply for a command, acts through the interface, waits for the command and the end of
 * loading, and then checks rows, toasts and page numbers. The reply has to be set before the
 * action that sends the command. The user is person 12 and the lists belong to person 34, which is
 * why row 12 gets special treatment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/FansAndFocusCell.h"
#include "chat/FansViewController.h"
#include "chat/FocusViewController.h"
#include "tests/src/chat/PersonPageFixture.h"
#include "tests/support/PlaceholderViewController.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

// What sets one list apart from the other: how its screen is made, the command and reply element
// it uses, and the values its first request must carry.
struct ListCase {
    const char* name;
    std::shared_ptr<FollowListViewController> (*make)();
    const char* opType;
    const char* element;
    const char* tableName;
    // The number the first request sends as its page. Later requests add the count of rows
    // received, so it works as a row position: with 1 first and two rows received, the next page
    // is 3.
    const char* firstPage;
    const char* size;
    // Whether the follow button is hidden on the user's own row.
    bool ownButtonHidden;
};

// The lambda names the base class as its return type because it must convert to the plain function
// pointer in ListCase, which a pointer to FansViewController as return type would not allow.
const ListCase fansList{
    "fans",
    []() -> std::shared_ptr<FollowListViewController> { return std::make_shared<FansViewController>(); },
    "getFansList",
    "follows",
    "fansTab",
    "1",
    "12",
    true};
const ListCase followsList{
    "follows",
    []() -> std::shared_ptr<FollowListViewController> { return std::make_shared<FocusViewController>(); },
    "getFollowsList",
    "followUsers",
    "focusTab",
    "0",
    "1000",
    false};

class FollowList : public PersonPageFixture {
  protected:
    // A reply listing people as (userId, state).
    static std::string rows(const ListCase& list,
                            const std::vector<std::pair<std::string, std::string>>& people) {
        // Names and signatures are derived from the id, 40 giving n40 and s40, so a test can tell
        // which field a label shows. An empty list of people still writes the list element, unlike
        // a reply that lacks it altogether.
        std::string items;
        for (const auto& [id, state] : people) {
            items += "<item><userId>" + id + "</userId><userName>n" + id + "</userName><userSign>s" + id +
                     "</userSign><state>" + state + "</state></item>";
        }
        return "<rs><" + std::string(list.element) + ">" + items + "</" + list.element + "></rs>";
    }

    // The list of person "34", pushed as its openers do, once its first reply is shown.
    FollowListViewController& openList(const ListCase& list, FakeReply reply) {
        // Pushing the screen sends its first command, so both the reply and the person's id must
        // be in place before the push.
        server().reply(list.opType, std::move(reply));
        auto screen = list.make();
        screen->setPassId("34");
        navigation->pushViewController(screen, true);
        awaitReply(*screen, list.opType, 1);
        // The reference stays usable only while something keeps the screen, here the navigation
        // controller. A test that pops the list must not touch it afterwards.
        return *screen;
    }
    // Fatal assertions need a function returning void, so the waiting is kept apart from openList,
    // which returns the screen. A failure here ends this helper but not the test that called it.
    void awaitReply(FollowListViewController& screen, const std::string& opType, std::size_t count) {
        ASSERT_TRUE(server().waitForCommands(opType, count)) << opType;
        ASSERT_TRUE(device.waitFor([&] { return screen.showLoad()->loadImage()->hidden; }));
    }
    static FansAndFocusCell& row(FollowListViewController& screen, int index) {
        return dynamic_cast<FansAndFocusCell&>(
            *screen.table()->cellForRowAtIndexPath(kit::IndexPath::forRow(index, 0)));
    }
    static std::string buttonImage(FollowListViewController& screen, int index) {
        auto image = row(screen, index).fansBtn->backgroundImage(kit::Button::State::Normal);
        // A button without an image gives an empty name, so a wrong state fails as a readable
        // comparison and not on a null image.
        return image ? image->name() : "";
    }
    static std::vector<std::string> names(FollowListViewController& screen) {
        std::vector<std::string> shown;
        for (const auto& person : screen.rows()) {
            shown.push_back(person->userName.text());
        }
        return shown;
    }
    static bool noContentShown(FollowListViewController& screen) {
        return !screen.showLoad()->noContentImage()->hidden;
    }
    // Pulls the load-more footer past its trigger; the command follows on the next turn.
    void pullUp(FollowListViewController& screen) {
        // The overflow is the scroll position at which the last row touches the bottom. It is 0
        // for a list shorter than the table, so a short list is pulled by 80 points and one that
        // overflows by 100 is scrolled to 180.
        const double overflow =
            std::max(0.0, screen.table()->contentSize.height - screen.table()->bounds().size.height);
        ASSERT_TRUE(ui().scroll(screen.table()->identifier, {0, overflow + 80}));
    }
};

class FollowListKinds : public FollowList, public ::testing::WithParamInterface<ListCase> {};

TEST_P(FollowListKinds, FirstRowsOfThePersonWithTheirFollowButtons) {
    const ListCase& list = GetParam();
    // The middle row is the user's own. The other two cover both button images: state 1 shows
    // FansSelect and state 0 shows FansAdd.
    auto& screen = openList(list, FakeReply::xml(rows(list, {{"40", "1"}, {"12", "0"}, {"41", "0"}})));
    EXPECT_EQ(server().commands(list.opType).at(0).fields,
              (Fields{{"userId", "34"}, {"page", list.firstPage}, {"size", list.size}}));
    EXPECT_EQ(screen.table()->identifier, list.tableName);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"n40", "n12", "n41"}));
    EXPECT_EQ(row(screen, 0).signLab->text(), "s40");
    EXPECT_EQ(row(screen, 0).userNameLab->text(), "n40");
    EXPECT_EQ(row(screen, 0).userHead->image()->name(), "CreatHead");
    EXPECT_EQ(buttonImage(screen, 0), "FansSelect");
    EXPECT_EQ(buttonImage(screen, 2), "FansAdd");
    // The lists differ here: the user's own row loses its button among the fans but keeps it among
    // the followed users.
    EXPECT_EQ(row(screen, 1).fansBtn->hidden, list.ownButtonHidden);
    EXPECT_FALSE(row(screen, 2).fansBtn->hidden);
    EXPECT_FALSE(noContentShown(screen));
}

TEST_P(FollowListKinds, MissingListOrFailureShowsNoContent) {
    const ListCase& list = GetParam();
    // A reply without the list element counts as an empty list and not as an error, while the
    // closed connection further down adds a toast to the same empty screen.
    auto& empty = openList(list, FakeReply::xml("<rs></rs>"));
    EXPECT_TRUE(empty.rows().empty());
    EXPECT_TRUE(noContentShown(empty));

    auto& failed = openList(list, FakeReply::close());
    EXPECT_TRUE(waitForToast("网络不给力"));
    EXPECT_TRUE(noContentShown(failed));
}

// The case name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lists, FollowListKinds, ::testing::Values(fansList, followsList),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowList, PullingTheFooterAsksForTheRowsAfterThoseReceived) {
    auto& screen = openList(fansList, FakeReply::xml(rows(fansList, {{"40", "0"}, {"41", "0"}})));
    server().reply("getFansList", FakeReply::xml(rows(fansList, {{"42", "0"}})));
    pullUp(screen);
    ASSERT_TRUE(server().waitForCommands("getFansList", 2));
    // The fans list begins at 1 and two rows have arrived, so the next request asks from 3. After
    // the third row it asks from 4.
    EXPECT_EQ(server().commands("getFansList").at(1).field("page"), "3");
    ASSERT_TRUE(device.waitFor([&] { return screen.rows().size() == 3; }));
    EXPECT_EQ(names(screen), (std::vector<std::string>{"n40", "n41", "n42"}));
    EXPECT_FALSE(screen.pageBool());

    // A page that brings nothing leaves the next one where it was.
    server().reply("getFansList", FakeReply::xml(rows(fansList, {})));
    // Two pulls in a row get the empty page, and both must ask for 4: an empty answer neither
    // moves the position nor stops later pulls. Waiting until both loading flags are clear lets
    // each pull start from an idle footer.
    for (std::size_t asked : {3u, 4u}) {
        pullUp(screen);
        ASSERT_TRUE(server().waitForCommands("getFansList", asked));
        ASSERT_TRUE(
            device.waitFor([&] { return !screen.pageBool() && !screen.refreshTableDataSourceIsLoading(); }));
        EXPECT_EQ(server().commands("getFansList").at(asked - 1).field("page"), "4");
    }
    EXPECT_EQ(names(screen).size(), 3u);
    EXPECT_FALSE(noContentShown(screen));
}

TEST_F(FollowList, TheEndOfALongFollowsListIsNotAppendedTwice) {
    std::vector<std::pair<std::string, std::string>> twenty;
    // Twenty rows starting from 0 make 20 the next position. The server then answers with nothing,
    // and the count of rows must still be 20.
    for (int id = 100; id < 120; ++id) {
        twenty.emplace_back(std::to_string(id), "1");
    }
    auto& screen = openList(followsList, FakeReply::xml(rows(followsList, twenty)));
    ASSERT_EQ(screen.rows().size(), 20u);
    server().reply("getFollowsList", FakeReply::xml(rows(followsList, {})));
    pullUp(screen);
    ASSERT_TRUE(server().waitForCommands("getFollowsList", 2));
    EXPECT_EQ(server().commands("getFollowsList").at(1).field("page"), "20");
    ASSERT_TRUE(device.waitFor([&] { return !screen.refreshTableDataSourceIsLoading(); }));
    EXPECT_EQ(screen.rows().size(), 20u);
}

// One way for a page to go missing on one of the lists, with the toast the user should see.
struct MissedPageCase {
    const char* name;
    // Points to one of the constants above, which live as long as the program, so copies of the
    // case stay valid.
    const ListCase* list;
    FakeReply miss;
    const char* toast;
};

class FollowListMissedPage : public FollowList, public ::testing::WithParamInterface<MissedPageCase> {};

TEST_P(FollowListMissedPage, IsAskedAgainByTheNextPullAndKeepsTheRows) {
    const MissedPageCase& c = GetParam();
    const ListCase& list = *c.list;
    auto& screen = openList(list, FakeReply::xml(rows(list, {{"40", "0"}, {"41", "0"}})));
    // Two rows were received, so the next position is 3 for the fans and 2 for the followed users.
    const std::string nextPage = std::to_string(std::stoi(list.firstPage) + 2);
    server().reply(list.opType, c.miss);
    pullUp(screen);
    ASSERT_TRUE(server().waitForCommands(list.opType, 2));
    // A stalled request gets no answer, so it ends only when the device's clock passes the request
    // time. The other replies end by themselves.
    if (c.miss.kind == FakeReply::Kind::stall) {
        device.advance(UseUrlConnect::defaultRequestTime);
    }
    EXPECT_TRUE(waitForToast(c.toast));
    EXPECT_EQ(names(screen), (std::vector<std::string>{"n40", "n41"}));
    EXPECT_FALSE(noContentShown(screen));

    server().reply(list.opType, FakeReply::xml(rows(list, {{"42", "0"}})));
    pullUp(screen);
    ASSERT_TRUE(server().waitForCommands(list.opType, 3));
    const auto asked = server().commands(list.opType);
    EXPECT_EQ(asked.at(1).field("page"), nextPage);
    // The second and third requests carry the same page: a failed one must not move the position,
    // or the rows it should have brought would be skipped for good.
    EXPECT_EQ(asked.at(2).field("page"), nextPage);
    ASSERT_TRUE(device.waitFor([&] { return screen.rows().size() == 3; }));
    EXPECT_EQ(names(screen), (std::vector<std::string>{"n40", "n41", "n42"}));
}

// Opened offline (from a push, say), the list has no rows to pull past: the footer's pull asks for
// the first page again all the same.
TEST_P(FollowListMissedPage, AMissedFirstPageIsAskedAgainByThePull) {
    const MissedPageCase& c = GetParam();
    const ListCase& list = *c.list;
    server().reply(list.opType, c.miss);
    // The steps of openList are written out because the clock may have to be moved between the
    // command's arrival and the end of loading, which openList leaves no room for.
    auto screen = list.make();
    screen->setPassId("34");
    navigation->pushViewController(screen, true);
    ASSERT_TRUE(server().waitForCommands(list.opType, 1));
    if (c.miss.kind == FakeReply::Kind::stall) {
        device.advance(UseUrlConnect::defaultRequestTime);
    }
    EXPECT_TRUE(waitForToast(c.toast));
    EXPECT_TRUE(noContentShown(*screen));

    server().reply(list.opType, FakeReply::xml(rows(list, {{"40", "0"}, {"41", "0"}})));
    pullUp(*screen);
    ASSERT_TRUE(server().waitForCommands(list.opType, 2));
    // No rows have arrived, so the position is still the list's first one.
    EXPECT_EQ(server().commands(list.opType).at(1).field("page"), list.firstPage);
    ASSERT_TRUE(device.waitFor([&] { return screen->rows().size() == 2; }));
    EXPECT_EQ(names(*screen), (std::vector<std::string>{"n40", "n41"}));
    EXPECT_FALSE(noContentShown(*screen));
}

// A closed connection and a timeout both count as network trouble and share a toast. An answer
// with rt 1 did arrive, and it is reported as a busy system.
INSTANTIATE_TEST_SUITE_P(
    Replies, FollowListMissedPage,
    ::testing::Values(
        MissedPageCase{"fansFailed", &fansList, FakeReply::close(), "网络不给力"},
        MissedPageCase{"fansTimedOut", &fansList, FakeReply::stall(), "网络不给力"},
        MissedPageCase{"fansRefused", &fansList, FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙"},
        MissedPageCase{"followsFailed", &followsList, FakeReply::close(), "网络不给力"},
        MissedPageCase{"followsTimedOut", &followsList, FakeReply::stall(), "网络不给力"},
        MissedPageCase{"followsRefused", &followsList, FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙"}),
    [](const auto& info) { return std::string(info.param.name); });

// One toggle of a row's button: the state before, the reply, and the command, toast, state and
// offset it should lead to.
struct FollowCase {
    const char* name;
    const char* state;
    FakeReply reply;
    const char* opType;
    const char* toast;
    const char* stateAfter;
    // The expected rowOffset(), which for this list starts at 0. An accepted follow adds one and
    // an accepted unfollow takes one away, while a refused or failed toggle leaves it alone.
    std::int64_t offsetAfter;
};

class FollowListButton : public FollowList, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowListButton, ToggleFollowsTheRowsStateAndTheReply) {
    const FollowCase& follow = GetParam();
    auto& screen = openList(followsList, FakeReply::xml(rows(followsList, {{"40", follow.state}})));
    server().reply(follow.opType, follow.reply);
    ASSERT_TRUE(ui().tapInRow("focusTab", kit::IndexPath::forRow(0, 0), "fansBtn"));
    // The loading image must be up as soon as the button is tapped and be gone again once the
    // toast shows.
    EXPECT_FALSE(screen.showLoad()->loadImage()->hidden);
    EXPECT_EQ(awaitCommand(follow.opType).fields, (Fields{{"userId", "12"}, {"friendId", "40"}}));
    EXPECT_TRUE(waitForToast(follow.toast));
    EXPECT_TRUE(screen.showLoad()->loadImage()->hidden);
    // The row changes only when the server has accepted. State 2 also counts as followed: its
    // button sends delFollows, and a refusal leaves it at 2 and not at 1.
    EXPECT_EQ(screen.rows().at(0)->state.text(), follow.stateAfter);
    EXPECT_EQ(buttonImage(screen, 0), std::string(follow.stateAfter) == "0" ? "FansAdd" : "FansSelect");
    EXPECT_EQ(screen.rowOffset(), follow.offsetAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FollowListButton,
    ::testing::ValuesIn(UnusableCodeReply::appendedTo(
        std::vector<FollowCase>{
            FollowCase{"followed", "0", FakeReply::xml("<rs><rt>0</rt></rs>"), "addFollows", "关注成功", "1",
                       1},
            FollowCase{"followRefused", "0", FakeReply::xml("<rs><rt>1</rt></rs>"), "addFollows", "关注失败",
                       "0", 0},
            FollowCase{"followFailed", "0", FakeReply::close(), "addFollows", "网络不给力", "0", 0},
            FollowCase{"unfollowed", "1", FakeReply::xml("<rs><rt>0</rt></rs>"), "delFollows", "取消关注成功",
                       "0", -1},
            FollowCase{"unfollowRefused", "2", FakeReply::xml("<rs><rt>3</rt></rs>"), "delFollows",
                       "取消关注失败", "2", 0}},
        [](const UnusableCodeReply& unusable) {
            // Replies whose code cannot be used must act like a refused follow, with the row and
            // the offset left as they were.
            return FollowCase{unusable.name, "0", unusable.reply, "addFollows", "关注失败", "0", 0};
        })),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowList, FollowThenUnfollowBringsTheOffsetBack) {
    auto& screen = openList(fansList, FakeReply::xml(rows(fansList, {{"40", "0"}})));
    server().reply("addFollows", FakeReply::xml("<rs><rt>0</rt></rs>"));
    // Both replies are set up front. The accepted follow turns the row's state to 1, and that
    // alone makes the second tap send delFollows.
    server().reply("delFollows", FakeReply::xml("<rs><rt>0</rt></rs>"));
    ASSERT_TRUE(ui().tapInRow("fansTab", kit::IndexPath::forRow(0, 0), "fansBtn"));
    ASSERT_TRUE(waitForToast("关注成功"));
    // The fans list starts at 1, so a follow brings the offset to 2 and the unfollow returns it to
    // 1.
    EXPECT_EQ(screen.rowOffset(), 2);
    ASSERT_TRUE(ui().tapInRow("fansTab", kit::IndexPath::forRow(0, 0), "fansBtn"));
    ASSERT_TRUE(waitForToast("取消关注成功"));
    EXPECT_EQ(screen.rowOffset(), 1);
}

// While a follow is in flight the row's button takes no taps and nothing more is sent.
TEST_F(FollowList, ASecondTapWhileAFollowIsInFlightSendsNothing) {
    auto& screen = openList(fansList, FakeReply::xml(rows(fansList, {{"40", "0"}})));
    server().reply("addFollows", FakeReply::stall());
    ASSERT_TRUE(ui().tapInRow("fansTab", kit::IndexPath::forRow(0, 0), "fansBtn"));
    ASSERT_TRUE(server().waitForCommands("addFollows"));
    EXPECT_FALSE(row(screen, 0).fansBtn->enabled);
    EXPECT_FALSE(ui().tapInRow("fansTab", kit::IndexPath::forRow(0, 0), "fansBtn"));
    settle();
    // Both commands are counted, because a second tap could have sent either a follow again or an
    // unfollow.
    EXPECT_EQ(server().commands("addFollows").size() + server().commands("delFollows").size(), 1u);
    server().answerStalled("addFollows", 0, FakeReply::xml("<rs><rt>0</rt></rs>"));
    ASSERT_TRUE(waitForToast("关注成功"));
    // The button takes taps again once the answer is in. Left disabled, it could not undo the
    // follow.
    EXPECT_TRUE(row(screen, 0).fansBtn->enabled);
}

// A follow changed the server: answered after the list was left it is still told.
TEST_F(FollowList, AFollowAnsweredAfterTheListWasLeftIsStillTold) {
    openList(fansList, FakeReply::xml(rows(fansList, {{"40", "0"}})));
    server().reply("addFollows", FakeReply::stall());
    ASSERT_TRUE(ui().tapInRow("fansTab", kit::IndexPath::forRow(0, 0), "fansBtn"));
    ASSERT_TRUE(server().waitForCommands("addFollows"));
    // Leaving only after the command has arrived makes sure that the follow was under way and not
    // merely queued.
    navigation->popViewControllerAnimated(false);
    settle();

    server().answerStalled("addFollows", 0, FakeReply::xml("<rs><rt>0</rt></rs>"));
    EXPECT_TRUE(waitForToast("关注成功"));
    EXPECT_EQ(server().commands("addFollows").size(), 1u);
}

TEST_F(FollowList, OwnRowOpensNothing) {
    openList(followsList, FakeReply::xml(rows(followsList, {{"12", "0"}})));
    ASSERT_TRUE(ui().selectRow("focusTab", 0));
    // Settling first gives a wrongly sent command time to arrive. Without it the check for no
    // commands could pass too early.
    settle();
    EXPECT_TRUE(server().commands("getAllInformationById").empty());
}

// One way of opening a row's person: whether the hub screen is loaded, the record the server
// returns and the screen that ends up on top.
struct OpenCase {
    const char* name;
    bool hubLoaded;
    const char* record;
    const char* topAfter;
};

class FollowListOpen : public FollowList, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(FollowListOpen, AnotherRowOpensThePersonPageThroughTheHub) {
    const OpenCase& open = GetParam();
    if (open.hubLoaded) {
        auto hub = std::make_shared<PlaceholderViewController>("GuildInteractionViewController");
        // The fixture's navigation is replaced before the list is opened, because openList pushes
        // onto whatever navigation holds at that moment.
        navigation = kit::NavigationController::make(hub);
        device.delegate().window->setRootViewController(navigation);
        // Asking for the view loads it. The person page opens only when the hub is loaded, as the
        // noHub case shows with the same good record.
        hub->view();
    }
    auto& screen = openList(followsList, FakeReply::xml(rows(followsList, {{"40", "0"}})));
    server().reply("getAllInformationById", FakeReply::xml(open.record));
    ASSERT_TRUE(ui().selectRow("focusTab", 0));
    // The row is deselected at once, while the record is still being fetched.
    EXPECT_FALSE(screen.table()->indexPathForSelectedRow().has_value());
    EXPECT_FALSE(screen.showLoad()->loadImage()->hidden);
    ASSERT_TRUE(device.waitFor([&] { return screen.showLoad()->loadImage()->hidden; }));
    auto asked = server().commands("getAllInformationById");
    // The user's own record may be asked for alongside, so the command for person 40 is searched
    // for and not expected at a fixed place.
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const ReceivedCommand& command) {
        return command.fields == Fields{{"userId", "12"}, {"friendId", "40"}};
    }));
    EXPECT_EQ(device.topScreenName(), open.topAfter);
}

INSTANTIATE_TEST_SUITE_P(Hubs, FollowListOpen,
                         ::testing::Values(OpenCase{"hub", true, "<rs><rt>0</rt><userId>40</userId></rs>",
                                                    "PersonInfoViewController"},
                                           OpenCase{"refused", true, "<rs><rt>1</rt></rs>",
                                                    "FocusViewController"},
                                           OpenCase{"noHub", false, "<rs><rt>0</rt><userId>40</userId></rs>",
                                                    "FocusViewController"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowList, ARowTappedBeforeGoingBackOpensNoPageAfterwards) {
    auto hub = std::make_shared<PlaceholderViewController>("GuildInteractionViewController");
    navigation = kit::NavigationController::make(hub);
    device.delegate().window->setRootViewController(navigation);
    hub->view();
    openList(followsList, FakeReply::xml(rows(followsList, {{"40", "0"}})));
    server().reply("getAllInformationById", FakeReply::stall());
    ASSERT_TRUE(ui().selectRow("focusTab", 0));
    // The request for person 40 must have reached the server before the list is left, or there
    // would be no late answer to test.
    ASSERT_TRUE(device.waitFor([&] {
        auto asked = server().fieldValues("getAllInformationById", "friendId");
        return std::find(asked.begin(), asked.end(), "40") != asked.end();
    }));
    ASSERT_TRUE(ui().tap("backBtn"));

    // The late answer is a good record with the hub loaded, so the page would open if the answer
    // were still acted upon. Staying on the hub shows that leaving the list cancels it.
    server().reply("getAllInformationById", FakeReply::xml("<rs><rt>0</rt><userId>40</userId></rs>"));
    server().releaseStalled();
    settle();
    EXPECT_EQ(device.topScreen(), hub.get());
}

}  // namespace
