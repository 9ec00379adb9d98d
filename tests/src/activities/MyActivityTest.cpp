/*
 * Checks the screen with the user's own activities, whose rows come from getActivityListByUserId
 * and whose profile header figures come from getAllInformationById. The two replies are
 * independent, so openLoaded() stubs both, opens the screen and waits until both have arrived.
 * Coming back to the screen, done here by pushing and popping another one, asks for the header
 * record again but not for the list, while a pull down asks for the list. Refused and outdated
 * records must leave the header alone.
 */
#include <gtest/gtest.h>

#include "activities/JoinActivityViewController.h"
#include "activities/MyActivityViewController.h"
#include "tests/src/activities/ActivityFixture.h"

namespace {

// The header and title sections hold one row each, whatever the list reply; the activity section
// has one row per listed activity and can be empty.
enum { headerSection = 0, titleSection = 1, activitySection = 2 };

// attend runs through the three known states, 0 to 2, and then an unknown one, 7, so for the first
// three items it equals the row number. The tests rely on this order and on there being four
// items.
const char* myActivities =
    "<rs><item><rt>0</rt><activityName>城市夜跑</activityName><attend>0</attend><url>u1</url></item>"
    "<item><activityName>山地越野</activityName><attend>1</attend></item>"
    "<item><activityName>公益健走</activityName><attend>2</attend></item>"
    "<item><activityName>未知</activityName><attend>7</attend></item></rs>";

class MyActivity : public ActivityFixture {
  protected:
    std::shared_ptr<MyActivityViewController> open() {
        return show<MyActivityViewController>("MyActivityViewController");
    }
    std::shared_ptr<MyActivityViewController> openLoaded() {
        server().reply("getActivityListByUserId", FakeReply::xml(myActivities));
        server().reply(
            "getAllInformationById",
            FakeReply::xml(reply("<rt>0</rt><RunDistance>12.5</RunDistance><RunTime>01:00:00</RunTime>"
                                 "<RunCalorie>300.4</RunCalorie>")));
        auto screen = open();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // Both halves are awaited, as either reply may land first.
        EXPECT_TRUE(waitFor([&] { return screen->activityArray.size() == 4 && screen->information; }));
        return screen;
    }
    // Looks the row up on each call. After a reload a cell may serve another row, so tests that
    // return to the screen call this again and do not keep the reference.
    static kit::Label& label(MyActivityViewController& screen, int section, int row,
                             const std::string& name) {
        return *inRow(*screen.tableView, section, row, name);
    }
};

TEST_F(MyActivity, ListsTheUsersActivitiesWithTheirStateUnderTheProfileHeader) {
    auto screen = openLoaded();
    EXPECT_EQ(awaitCommand("getActivityListByUserId").raw,
              "<request><opType>getActivityListByUserId</opType><userId>12</userId></request>");
    kit::TableView& table = *screen->tableView;
    EXPECT_EQ(table.numberOfRowsInSection(titleSection), 1);
    EXPECT_EQ(table.numberOfRowsInSection(activitySection), 4);
    EXPECT_EQ(table.rectForRowAtIndexPath(kit::IndexPath::forRow(0, headerSection)).height(), 473);

    EXPECT_EQ(label(*screen, headerSection, 0, "userName").text(), "跑者");
    EXPECT_EQ(label(*screen, headerSection, 0, "userSgra").text(), "签名");
    kit::Label& distance = label(*screen, headerSection, 0, "runDistance");
    EXPECT_EQ(distance.text(), "12.500 Km");
    // The range starts at 7 and has a length of 2: the number and the space in "12.500 Km" fill
    // positions 0 to 6, so only the unit is coloured.
    EXPECT_EQ(distance.colorRanges(),
              (std::vector<kit::Label::ColorRange>{{{7, 2}, kit::Color::rgba(0, 0, 1)}}));
    EXPECT_EQ(label(*screen, headerSection, 0, "runTime").text(), "01:00:00");
    EXPECT_EQ(label(*screen, headerSection, 0, "runCalorie").text(), "300 Ka");

    const std::tuple<int, const char*, const char*, kit::Color> rows[] = {
        {0, "城市夜跑", "等待审核", kit::Color::rgba(0, 0, 1)},
        {1, "山地越野", "报名成功", kit::Color::black()},
        {2, "公益健走", "报名失败", kit::Color::rgba(0, 0, 1)}};
    for (const auto& [row, name, state, colour] : rows) {
        EXPECT_EQ(label(*screen, activitySection, row, "title").text(), name);
        EXPECT_EQ(label(*screen, activitySection, row, "body").text(), state);
        EXPECT_EQ(label(*screen, activitySection, row, "body").textColor, colour) << name;
    }
    // attend 7 names no known state: the activity is still listed, but with an empty state text.
    EXPECT_EQ(label(*screen, activitySection, 3, "title").text(), "未知");
    EXPECT_EQ(label(*screen, activitySection, 3, "body").text(), "");
}

TEST_F(MyActivity, AnUnknownStateShowsNoneEvenInAReusedCell) {
    auto screen = openLoaded();
    // Returning reloads the table: each row's cell may be another row's from before.
    kit::NavigationController& navigation = *screen->navigationController();
    for (int round = 0; round < 2; ++round) {
        navigation.pushViewController(std::make_shared<kit::ViewController>(), false);
        navigation.popViewControllerAnimated(false);
        EXPECT_EQ(label(*screen, activitySection, 0, "body").text(), "等待审核");
        // The empty text has to be set for this row too: a cell that showed 等待审核 before would
        // otherwise keep it.
        EXPECT_EQ(label(*screen, activitySection, 3, "body").text(), "") << "round " << round;
    }
}

struct ListReplyCase {
    const char* name;
    FakeReply answer;
    const char* toast;  // nullptr: none
    // True just for the empty list; the other answers are told by a toast, so a case has one or
    // the other.
    bool emptyDialog;
};

class MyActivityReplies : public MyActivity, public ::testing::WithParamInterface<ListReplyCase> {};

// Whatever the first load brought, a pull down asks for the list again.
TEST_P(MyActivityReplies, AreShownWithoutRowsAndAPullAsksAgain) {
    server().reply("getActivityListByUserId", GetParam().answer);
    auto screen = open();
    awaitCommand("getActivityListByUserId");
    if (GetParam().toast) {
        ASSERT_TRUE(waitForToast(GetParam().toast));
    } else {
        ASSERT_TRUE(waitForDialog());
    }
    EXPECT_EQ(dialogShown(), GetParam().emptyDialog);
    if (GetParam().emptyDialog) {
        EXPECT_EQ(dialogTexts(),
                  std::make_pair(std::string("提示"), std::string("您还没有报名参加任何活动")));
    }
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(activitySection), 0);
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(headerSection), 1);
    EXPECT_TRUE(screen->activityArray.empty());

    if (GetParam().emptyDialog) {
        ASSERT_TRUE(ui().tap("btnOK"));
    }
    server().reply("getActivityListByUserId", FakeReply::xml(myActivities));
    ASSERT_TRUE(ui().pull("tableView", kit::UiDriver::Pull::Down));
    ASSERT_TRUE(waitFor([&] { return screen->activityArray.size() == 4; }));
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(activitySection), 4);
    // One command from opening and one from the pull: the screen does not ask again by itself
    // after a bad answer.
    EXPECT_EQ(server().commands("getActivityListByUserId").size(), 2u);
}

// A list without items is a valid answer, told by the dialog. A refusal gives 系统忙 whether rt sits
// inside an item or directly under the root, and only the dropped connection gives the network
// toast.
INSTANTIATE_TEST_SUITE_P(
    Lists, MyActivityReplies,
    ::testing::Values(
        ListReplyCase{"empty", FakeReply::xml("<rs></rs>"), nullptr, true},
        ListReplyCase{"busy", FakeReply::xml("<rs><item><rt>1</rt></item></rs>"), "系统忙", false},
        ListReplyCase{"refused", FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙", false},
        // A page of another kind, such as a maintenance page, is no list.
        ListReplyCase{"maintenancePage", FakeReply::xml("<html><body><p>系统维护中</p></body></html>"),
                      "系统忙", false},
        ListReplyCase{"failed", FakeReply::close(), "网络不给力", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyActivity, AnActivityOpensItsPageWithoutTheJoinButton) {
    auto screen = openLoaded();
    server().page("/u1", "<html></html>");
    ASSERT_TRUE(ui().selectRow("tableView", 1, activitySection));
    auto* page = dynamic_cast<JoinActivityViewController*>(device.topScreen());
    ASSERT_NE(page, nullptr);
    // The page gets the list's own activity object, compared by pointer, together with passFlag
    // "1", the value that hides the join button.
    EXPECT_EQ(page->passInfo, screen->activityArray.at(1));
    EXPECT_EQ(page->passFlag, kit::Value("1"));
    EXPECT_TRUE(page->btnJoin->hidden);
}

TEST_F(MyActivity, AnActivityResultPushOpensTheListFromTheProfileTab) {
    // Stubbed before the push is delivered, because the screen that the push opens asks for the
    // list itself.
    server().reply("getActivityListByUserId", FakeReply::xml(myActivities));
    auto frame = kit::Storyboard::main().instantiateViewControllerWithIdentifier("VantuTabBarViewController");
    window().setRootViewController(kit::NavigationController::make(frame));
    device.deliverPush(kit::Value::parseJson(R"({"type": 51})"), kit::Application::State::Inactive);
    auto* screen = dynamic_cast<MyActivityViewController*>(device.topScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(awaitCommand("getActivityListByUserId").field("userId"), "12");
    EXPECT_TRUE(waitFor([&] { return screen->activityArray.size() == 4; }));
}

TEST_F(MyActivity, ReturningRefreshesTheHeaderButNotTheList) {
    auto screen = openLoaded();
    // The first record has already been shown, so 3.000 Km can only come from a new request made
    // on returning. The list command still counted once at the end shows that the rows were not
    // asked for again.
    server().reply("getAllInformationById", FakeReply::xml(reply("<rt>0</rt><RunDistance>3</RunDistance>")));
    kit::NavigationController& navigation = *screen->navigationController();
    navigation.pushViewController(std::make_shared<kit::ViewController>(), false);
    navigation.popViewControllerAnimated(false);
    ASSERT_TRUE(
        waitFor([&] { return label(*screen, headerSection, 0, "runDistance").text() == "3.000 Km"; }));
    EXPECT_EQ(server().commands("getActivityListByUserId").size(), 1u);
}

// Two appearances, their home records answered in the opposite order: the older one is not shown.
TEST_F(MyActivity, AnOlderHomeRecordLandingLastIsNotShown) {
    server().reply("getActivityListByUserId", FakeReply::xml(myActivities));
    server().reply("getAllInformationById", FakeReply::stall());
    auto screen = open();
    // Waiting here fixes the order: the first appearance's request is stalled as number 0 before
    // the second one can be sent as number 1.
    ASSERT_TRUE(server().waitForCommands("getAllInformationById", 1));
    kit::NavigationController& navigation = *screen->navigationController();
    navigation.pushViewController(std::make_shared<kit::ViewController>(), false);
    navigation.popViewControllerAnimated(false);
    ASSERT_TRUE(server().waitForCommands("getAllInformationById", 2));
    server().answerStalled("getAllInformationById", 1,
                           FakeReply::xml(reply("<rt>0</rt><RunDistance>12.5</RunDistance>")));
    ASSERT_TRUE(
        waitFor([&] { return label(*screen, headerSection, 0, "runDistance").text() == "12.500 Km"; }));
    // The older answer is well formed and has rt 0, so only its age can keep 3.000 Km off the
    // header.
    server().answerStalled("getAllInformationById", 0,
                           FakeReply::xml(reply("<rt>0</rt><RunDistance>3</RunDistance>")));
    settle();
    EXPECT_EQ(label(*screen, headerSection, 0, "runDistance").text(), "12.500 Km");
}

class MyActivityRefusedRecord : public MyActivity, public ::testing::WithParamInterface<const char*> {};

// A record refused by rt 1 or naming no rt at all leaves the header as it was.
TEST_P(MyActivityRefusedRecord, KeepsTheHeader) {
    auto screen = openLoaded();
    const std::string before = label(*screen, headerSection, 0, "runDistance").text();
    server().reply("getAllInformationById", FakeReply::xml(reply(GetParam())));
    kit::NavigationController& navigation = *screen->navigationController();
    navigation.pushViewController(std::make_shared<kit::ViewController>(), false);
    navigation.popViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] { return server().commands("getAllInformationById").size() == 2; }));
    // A command on record does not mean that its answer was handled; settling gives a wrongly
    // accepted record the time to show.
    settle();
    EXPECT_EQ(label(*screen, headerSection, 0, "runDistance").text(), before);
}

// Both records carry a distance of 3, so a header still reading 12.500 Km shows that the record
// was turned down. A missing rt counts as a refusal, not as 0.
INSTANTIATE_TEST_SUITE_P(Records, MyActivityRefusedRecord,
                         ::testing::Values("<rt>1</rt><RunDistance>3</RunDistance>",
                                           "<RunDistance>3</RunDistance>"));

}  // namespace
