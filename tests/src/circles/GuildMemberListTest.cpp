/*
 * Drives the member list of a circle through its UI against a fake server and checks rows, toasts,
 * pushed pages and the commands the server received. A test sets the reply for an operation before
 * the action that asks for it, because opening, pulling down, confirming and tapping send their
 * requests by themselves. A reply can also be stalled, so that a refresh, a swipe or a second tap
 * falls between a request and its answer. Waiting helpers then hold the test until the answer has
 * had its effect.
 */
#include <gtest/gtest.h>

#include "chat/PersonInfoViewController.h"
#include "circles/GuildMemberViewController.h"
#include "tests/src/circles/MemberListFixture.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

constexpr const char* listOp = "findSocUsersBySocId";
// Row order matters: row 0 is "12", the signed-in user and in most tests the circle's owner, row 1
// is "30" and row 2 is "31". The tests expect a member to be shown as "n" plus the id, so "30"
// reads "n30". The sexes 1, 2 and 0 cover both pictures.
const std::vector<std::pair<std::string, std::string>> threeMembers = {
    {"12", "<userSex>1</userSex><userAge>30</userAge><userSign>跑</userSign>"},
    {"30", "<userSex>2</userSex>"},
    {"31", "<userSex>0</userSex>"}};

class GuildMemberList : public MemberListFixture {
  protected:
    // The list of circle "7" owned by `owner`, once its first reply is shown.
    GuildMemberViewController& openMembers(const char* owner,
                                           const std::vector<std::pair<std::string, std::string>>& members) {
        // The reply is set before the screen opens, since opening already sends the first list
        // request.
        server().reply(listOp, FakeReply::xml(people(members)));
        auto& screen = open<GuildMemberViewController>("GuildMemberViewController", circle(owner));
        awaitList(screen, listOp);
        return screen;
    }
    // A negative offset pulls the list past its top, which starts a refresh. The ASSERT leaves
    // just this helper, so a failed scroll is recorded while the calling test runs on to its next
    // wait.
    void pullDown() { ASSERT_TRUE(ui().scroll("tableView", {0, -80})); }
};

TEST_F(GuildMemberList, ShowsTheMembersOfTheCircle) {
    auto& screen = openMembers("12", threeMembers);
    // The whole field list is compared, so a further field in the request would fail here too.
    EXPECT_EQ(server().commands(listOp).at(0).fields, (Fields{{"socId", "7"}}));
    EXPECT_EQ(shownNames(screen), (std::vector<std::string>{"n12", "n30", "n31"}));
    EXPECT_FALSE(noContentShown(screen));
    ZQMemberTableViewCell& first = *row(screen, 0);
    EXPECT_EQ(first.userAge->text(), "30");
    EXPECT_EQ(first.userEnergy->text(), "跑");
    // The sign "跑" is put into the label although the label stays hidden, so text and visibility
    // are checked separately.
    EXPECT_TRUE(first.userEnergy->hidden);
    EXPECT_TRUE(first.userPost->hidden);
    EXPECT_EQ(first.userHead->image()->name(), "CreatHead");
    EXPECT_EQ(first.selectionStyle, kit::TableViewCell::SelectionStyle::None);
    // Any non-zero sex is male; "0" and a missing value are female.
    EXPECT_EQ(first.userSex->image()->name(), "male");
    EXPECT_EQ(row(screen, 1)->userSex->image()->name(), "male");
    EXPECT_EQ(row(screen, 2)->userSex->image()->name(), "female");
}

// The name becomes part of the generated test name, so it has to be unique and made of letters,
// digits or underscores.
struct ListFailureCase {
    const char* name;
    FakeReply reply;
    const char* toast;  // nullptr: none
};

class GuildMemberListFailure : public GuildMemberList,
                               public ::testing::WithParamInterface<ListFailureCase> {};

TEST_P(GuildMemberListFailure, ShowsNoContent) {
    server().reply(listOp, GetParam().reply);
    auto& screen = open<GuildMemberViewController>("GuildMemberViewController", circle("12"));
    awaitList(screen, listOp);
    if (GetParam().toast) {
        EXPECT_TRUE(waitForToast(GetParam().toast));
    } else {
        // The absence of a toast can't be waited for, so settle() gives a late one time to appear
        // before the check.
        settle();
        EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    }
    EXPECT_TRUE(noContentShown(screen));
    EXPECT_EQ(screen.tableView->numberOfRowsInSection(0), 0);
}

// A refusal may carry its code inside the first item or directly under the root, and both shapes
// must give the same toast. A well-formed reply without items is no failure: the list is empty and
// no toast appears.
INSTANTIATE_TEST_SUITE_P(
    Replies, GuildMemberListFailure,
    ::testing::Values(ListFailureCase{"connection", FakeReply::close(), "网络不给力"},
                      ListFailureCase{
                          "refused", FakeReply::xml("<rs><soc><item><rt>1</rt></item></soc></rs>"), "系统忙"},
                      ListFailureCase{"refusedBare", FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙"},
                      ListFailureCase{"empty", FakeReply::xml("<rs><soc></soc></rs>"), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen sends the same operation on opening and on a pull, so the expected command totals run
// 2, 3, 4 for the three pulls. The first pull replaces all three rows with "n40", and the two
// refusals after it must leave that row in place.
TEST_F(GuildMemberList, PullDownRefetchesAndARefusedReplyKeepsTheRowsShown) {
    auto& screen = openMembers("12", threeMembers);
    server().reply(listOp, FakeReply::xml(people({{"40", ""}})));
    pullDown();
    ASSERT_TRUE(server().waitForCommands(listOp, 2));
    // The command reaching the server says nothing about its answer being shown, so the rows are
    // waited for separately.
    EXPECT_TRUE(device.waitFor([&] { return shownNames(screen) == std::vector<std::string>{"n40"}; }));

    server().reply(listOp, FakeReply::xml("<rs><soc><item><rt>1</rt></item></soc></rs>"));
    pullDown();
    ASSERT_TRUE(server().waitForCommands(listOp, 3));
    EXPECT_TRUE(waitForToast("系统忙"));
    EXPECT_EQ(shownNames(screen), (std::vector<std::string>{"n40"}));

    // With the code directly under the root the row is kept as well, but here the no-content
    // picture is expected to show along with it. Nothing in the rows changes, so settle() stands
    // in for a condition to wait on.
    server().reply(listOp, FakeReply::xml("<rs><rt>1</rt></rs>"));
    pullDown();
    ASSERT_TRUE(server().waitForCommands(listOp, 4));
    settle();
    EXPECT_EQ(shownNames(screen), (std::vector<std::string>{"n40"}));
    EXPECT_TRUE(noContentShown(screen));
}

// The two flags say whether a swipe may delete row 0 and whether it may delete a row further down,
// given who owns the circle.
struct SwipeCase {
    const char* owner;
    bool firstRow;
    bool laterRows;
};

class GuildMemberSwipe : public GuildMemberList, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(GuildMemberSwipe, OnlyTheOwnerRemovesAndNeverTheFirstRow) {
    openMembers(GetParam().owner, threeMembers);
    // Row 0 is tried first because an accepted delete on row 2 brings up the confirmation sheet.
    EXPECT_EQ(static_cast<bool>(ui().deleteRow("tableView", 0)), GetParam().firstRow);
    EXPECT_EQ(static_cast<bool>(ui().deleteRow("tableView", 2)), GetParam().laterRows);
}

// The signed-in user is "12". As owner this user may delete row 2 but not row 0, which is the
// owner's own; with owner "99" neither row can be deleted.
INSTANTIATE_TEST_SUITE_P(Owners, GuildMemberSwipe,
                         ::testing::Values(SwipeCase{"12", false, true}, SwipeCase{"99", false, false},
                                           SwipeCase{"", false, false}));

struct RemovalCase {
    const char* name;
    FakeReply reply;
    const char* toast;
    bool removed;
};

class GuildMemberRemoval : public GuildMemberList, public ::testing::WithParamInterface<RemovalCase> {};

// Swiping row 1 only raises the sheet; the request goes out once button 0 is answered, and it must
// name user "30" of circle "7". The row goes when the server accepts, so a failed removal leaves
// all three names.
TEST_P(GuildMemberRemoval, ConfirmedRemovalReportsAndDropsTheRowOnSuccess) {
    auto& screen = openMembers("12", threeMembers);
    server().reply("outSoc", GetParam().reply);
    ASSERT_TRUE(ui().deleteRow("tableView", 1));
    auto sheet = kit::UiDriver::frontDialog();
    ASSERT_NE(sheet, nullptr);
    // The order of the titles is what answerAlert() counts by: 0 confirms the removal, 1 cancels
    // it.
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"剔除圈子", "取消"}));
    ASSERT_TRUE(ui().answerAlert(0));
    ASSERT_TRUE(server().waitForCommands("outSoc"));
    EXPECT_EQ(server().commands("outSoc").at(0).fields, (Fields{{"socId", "7"}, {"userId", "30"}}));
    EXPECT_TRUE(waitForToast(GetParam().toast));
    // The rows are read straight after the toast without a wait of their own, so the row has to be
    // gone by the time the toast can be seen.
    EXPECT_EQ(shownNames(screen), GetParam().removed ? (std::vector<std::string>{"n12", "n31"})
                                                     : (std::vector<std::string>{"n12", "n30", "n31"}));
    EXPECT_TRUE(screen.showLoad->loadImage()->hidden);
}

// Code 1 and code 4 are told apart: 1 gives the removal-failed toast, 4 the busy one. Replies
// whose code can't be used are appended from the shared list and must behave like code 1, keeping
// the row.
INSTANTIATE_TEST_SUITE_P(
    Replies, GuildMemberRemoval,
    ::testing::ValuesIn(UnusableCodeReply::appendedTo(
        std::vector<RemovalCase>{
            RemovalCase{"removed", FakeReply::xml("<rs><rt>0</rt></rs>"), "剔除成功", true},
            RemovalCase{"refused", FakeReply::xml("<rs><rt>1</rt></rs>"), "剔除失败", false},
            RemovalCase{"busy", FakeReply::xml("<rs><rt>4</rt></rs>"), "系统忙", false},
            RemovalCase{"connection", FakeReply::close(), "网络不给力", false}},
        [](const UnusableCodeReply& unusable) {
            return RemovalCase{unusable.name, unusable.reply, "剔除失败", false};
        })),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildMemberList, CancellingTheSheetSendsNothing) {
    auto& screen = openMembers("12", threeMembers);
    ASSERT_TRUE(ui().deleteRow("tableView", 2));
    ASSERT_TRUE(ui().answerAlert(1));
    // Gives a request sent by mistake time to reach the server before the check that there is
    // none.
    settle();
    EXPECT_TRUE(server().commands("outSoc").empty());
    EXPECT_EQ(screen.tableView->numberOfRowsInSection(0), 3);
}

// The removal of "31" at row 2 is held while a refresh shrinks the list to "12" and "40". Row 2 no
// longer exists and "31" is not listed, so the late success may still show its toast but must
// leave both rows alone.
TEST_F(GuildMemberList, RemovalAnsweredAfterAShorterRefreshRemovesNothing) {
    auto& screen = openMembers("12", threeMembers);
    server().reply("outSoc", FakeReply::stall());
    ASSERT_TRUE(ui().deleteRow("tableView", 2));
    ASSERT_TRUE(ui().answerAlert(0));
    ASSERT_TRUE(server().waitForCommands("outSoc"));

    server().reply(listOp, FakeReply::xml(people({{"12", ""}, {"40", ""}})));
    pullDown();
    ASSERT_TRUE(server().waitForCommands(listOp, 2));
    ASSERT_TRUE(device.waitFor([&] { return screen.tableView->numberOfRowsInSection(0) == 2; }));
    // The new reply has to be set before the release, because the held request is answered with
    // it.
    server().reply("outSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().releaseStalled();
    EXPECT_TRUE(waitForToast("剔除成功"));
    EXPECT_EQ(shownNames(screen), (std::vector<std::string>{"n12", "n40"}));
}

// Here "31" moves from row 2 to row 1 during the refresh and "40" takes row 2. Ending with "n12"
// and "n40" shows that the row is found by person; going by the old index would have dropped
// "n40".
TEST_F(GuildMemberList, RemovalAnsweredAfterARefreshRemovesTheMemberItWasSentFor) {
    auto& screen = openMembers("12", threeMembers);
    server().reply("outSoc", FakeReply::stall());
    ASSERT_TRUE(ui().deleteRow("tableView", 2));
    ASSERT_TRUE(ui().answerAlert(0));
    ASSERT_TRUE(server().waitForCommands("outSoc"));

    server().reply(listOp, FakeReply::xml(people({{"12", ""}, {"31", ""}, {"40", ""}})));
    pullDown();
    ASSERT_TRUE(server().waitForCommands(listOp, 2));
    // The row count is three before and after the refresh, so the last name is what tells that the
    // new rows are in.
    ASSERT_TRUE(device.waitFor([&] { return shownNames(screen).back() == "n40"; }));
    server().reply("outSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().releaseStalled();
    EXPECT_TRUE(waitForToast("剔除成功"));
    EXPECT_EQ(shownNames(screen), (std::vector<std::string>{"n12", "n40"}));
}

// The field removed holds the user ids that outSoc requests must carry, and is empty when
// confirming must send nothing.
struct SheetRefreshCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> refreshed;
    std::vector<std::string> removed;
};

class GuildMemberSheetRefresh : public GuildMemberList,
                                public ::testing::WithParamInterface<SheetRefreshCase> {};

TEST_P(GuildMemberSheetRefresh, ConfirmingRemovesThePersonSwipedOrNobody) {
    auto& screen = openMembers("12", threeMembers);
    server().reply("outSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    // A refresh asked before the swipe lands while the sheet stands.
    server().reply(listOp, FakeReply::stall());
    pullDown();
    ASSERT_TRUE(server().waitForCommands(listOp, 2));
    ASSERT_TRUE(ui().deleteRow("tableView", 2));
    // The index counts all list commands: 0 was answered on opening, 1 is the refresh held since
    // before the swipe.
    server().answerStalled(listOp, 1, FakeReply::xml(people(GetParam().refreshed)));
    ASSERT_TRUE(
        device.waitFor([&] { return shownNames(screen).back() == "n" + GetParam().refreshed.back().first; }));
    ASSERT_TRUE(ui().answerAlert(0));
    if (!GetParam().removed.empty()) {
        ASSERT_TRUE(waitForToast("剔除成功"));
    } else {
        // Nothing is sent in this case and no toast is expected, so the log line is the sign that
        // the confirmation was handled.
        ASSERT_TRUE(device.waitFor([&] { return logged("the confirmed person 31 is no longer listed"); }));
    }
    EXPECT_EQ(server().fieldValues("outSoc", "userId"), GetParam().removed);
}

// In the first case "31" is still listed and is sent. In the second it is gone and row 2 holds
// "40", so a removal by row index would hit the wrong person.
INSTANTIATE_TEST_SUITE_P(
    Refreshes, GuildMemberSheetRefresh,
    ::testing::Values(SheetRefreshCase{"moved", {{"12", ""}, {"40", ""}, {"31", ""}}, {"31"}},
                      SheetRefreshCase{"gone", {{"12", ""}, {"30", ""}, {"40", ""}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildMemberList, OwnRowOpensNothing) {
    openMembers("12", threeMembers);
    // Taken before the tap, so that just the requests the tap causes can change the count.
    std::size_t asked = server().commands("getAllInformationById").size();
    ASSERT_TRUE(ui().selectRow("tableView", 0));
    settle();
    EXPECT_EQ(server().commands("getAllInformationById").size(), asked);
    EXPECT_EQ(device.topScreenName(), "GuildMemberViewController");
}

// The taps hit two different rows, "30" and "31", and both requests are held before either is
// answered. Both answers then allow a page to open, yet the stack may grow by one only; settle()
// leaves time for a second push.
TEST_F(GuildMemberList, ARowTappedTwiceBeforeItsAnswerOpensOnePersonPage) {
    auto& screen = openMembers("12", threeMembers);
    server().reply("getAllInformationById", FakeReply::stall());
    ASSERT_TRUE(ui().selectRow("tableView", 1));
    ASSERT_TRUE(ui().selectRow("tableView", 2));
    ASSERT_TRUE(device.waitFor([&] { return server().stalledCount() >= 2; }));
    const std::size_t stacked = screen.navigationController()->viewControllers().size();
    server().reply("getAllInformationById",
                   FakeReply::xml("<rs><rt>0</rt><userId>31</userId><userName>n31</userName></rs>"));
    server().releaseStalled();
    ASSERT_TRUE(device.waitFor([&] { return device.topScreenName() == "PersonInfoViewController"; }));
    settle();
    EXPECT_EQ(screen.navigationController()->viewControllers().size(), stacked + 1);
}

struct PersonCase {
    const char* name;
    FakeReply reply;
    bool opens;
};

class GuildMemberPerson : public GuildMemberList, public ::testing::WithParamInterface<PersonCase> {};

TEST_P(GuildMemberPerson, AnotherRowOpensThePersonPageWithTheFetchedRecord) {
    auto& screen = openMembers("12", threeMembers);
    server().reply("getAllInformationById", GetParam().reply);
    ASSERT_TRUE(ui().selectRow("tableView", 1));
    // The loading picture shows as soon as the row is tapped, and its hiding marks the end of the
    // request for good and bad replies alike.
    EXPECT_FALSE(screen.showLoad->loadImage()->hidden);
    ASSERT_TRUE(device.waitFor([&] { return screen.showLoad->loadImage()->hidden; }));
    auto asked = server().commands("getAllInformationById");
    // Any matching command will do, as others of the same operation may be in the list. The
    // signed-in user goes out as userId and the tapped member as friendId.
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const ReceivedCommand& command) {
        return command.fields == Fields{{"userId", "12"}, {"friendId", "30"}};
    }));
    if (!GetParam().opens) {
        settle();
        EXPECT_EQ(device.topScreenName(), "GuildMemberViewController");
        return;
    }
    auto* page = dynamic_cast<PersonInfoViewController*>(device.topScreen());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->passInfo, nullptr);
    EXPECT_EQ(page->passInfo->userName, kit::Value("n30"));
}

// Code 0 opens the page; a refusal and a lost connection both leave the member list on top.
INSTANTIATE_TEST_SUITE_P(
    Replies, GuildMemberPerson,
    ::testing::Values(
        PersonCase{"found", FakeReply::xml("<rs><rt>0</rt><userId>30</userId><userName>n30</userName></rs>"),
                   true},
        PersonCase{"refused", FakeReply::xml("<rs><rt>1</rt></rs>"), false},
        PersonCase{"connection", FakeReply::close(), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
