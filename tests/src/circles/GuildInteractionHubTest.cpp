/*
 * Checks the hub tab of the circles area: its menu rows, the red point on the friends row, and the
 * screens it opens. Each appearance of the hub requests the red point flags, and a push can set
 * the point without a request. Tests therefore count getAllRedPoint requests to know which
 * appearance they are looking at. The hub also registers itself under a role, through which pushes
 * and other screens can be tested against the same instance.
 */
#include <gtest/gtest.h>

#include "circles/GuildRootViewController.h"
#include "kit/ui/Screen.h"
#include "records/ZQAllInformationInfo.h"
#include "tests/src/circles/HubFixture.h"
#include "ui/GuildInteractionCell.h"
#include "ui/GuildInteractionPushRole.h"
#include "ui/RegisteredScreen.h"

namespace {

using State = kit::Application::State;

class GuildInteractionHubTest : public HubTest {
  protected:
    // The cast is to a reference, so a row with another cell type throws and fails the test
    // instead of giving a null.
    GuildInteractionCell& row(GuildInteractionViewController& hub, int section, int index) {
        return dynamic_cast<GuildInteractionCell&>(*hub.tableView->cellForRowAtIndexPath({section, index}));
    }
    // Section 1, index 1 is the friends row, the only one whose red point these tests expect to
    // appear.
    bool redPointShown(GuildInteractionViewController& hub) { return !row(hub, 1, 1).remindImg->hidden; }
    // The hub appears again after the user came back from a screen it opened.
    void comeBack(std::size_t redPointsSoFar) {
        auto* navigation =
            dynamic_cast<kit::NavigationController*>(device.delegate().window->rootViewController().get());
        ASSERT_NE(navigation, nullptr);
        navigation->popViewControllerAnimated(false);
        waitForCommands("getAllRedPoint", redPointsSoFar + 1);
    }
    // Only the type varies between pushes; the sender's id is given both at the top level and
    // inside msg.
    static kit::Value push(int type) {
        return kit::Value(kit::Value::Dictionary{
            {"type", type}, {"userId", "u8"}, {"msg", kit::Value(kit::Value::Dictionary{{"userId", "u8"}})}});
    }
};

TEST_F(GuildInteractionHubTest, OpeningTheTabRegistersTheHubAndAsksForBannerAndRedPoints) {
    // Checked before the tab opens, so the registration seen on the next lines is the work of this
    // opening and not left over from earlier.
    EXPECT_FALSE(RegisteredScreen<GuildInteractionPushRole>::shared());
    GuildInteractionViewController& hub = openHub();
    EXPECT_EQ(RegisteredScreen<GuildInteractionPushRole>::shared().screen().get(), &hub);
    waitForCommands("getAllRedPoint");
    waitForCommands("getTopicBanner");
    EXPECT_EQ(device.server().commands("getAllRedPoint").at(0).raw,
              "<request><opType>getAllRedPoint</opType><userId>1001</userId></request>");
    EXPECT_EQ(device.server().commands("getTopicBanner").at(0).raw,
              "<request><opType>getTopicBanner</opType><userId>1001</userId></request>");

    const std::vector<std::vector<std::string>> titles = {
        {"寻找分类的圈子", "寻找新的朋友", "申请新建的圈子"}, {"我的圈子", "我的好友"}};
    ASSERT_EQ(hub.tableView->numberOfSections(), 2);
    for (int section = 0; section < 2; ++section) {
        ASSERT_EQ(hub.tableView->numberOfRowsInSection(section), static_cast<int>(titles[section].size()));
        for (int index = 0; index < hub.tableView->numberOfRowsInSection(section); ++index) {
            SCOPED_TRACE(titles[section][index]);
            EXPECT_EQ(row(hub, section, index).titleLab->text(), titles[section][index]);
            EXPECT_TRUE(row(hub, section, index).remindImg->hidden);
            EXPECT_EQ(hub.tableView->rectForRowAtIndexPath({section, index}).size.height, 40.0);
        }
    }
    const kit::Screen& screen = kit::Screen::mainScreen();
    // The table leaves room at the bottom that scales with the screen's width: 50 at a width of
    // 375, 100 at 750.
    EXPECT_EQ(hub.tableView->frame().size.height, screen.height() - 50 * screen.width() / 375);
    EXPECT_EQ(hub.tableView->tableHeaderView()->frame().size.height, 160.0);
}

// flags is the inner XML of the reply, so one case can set several flags or leave some out.
struct RedPointCase {
    const char* name;
    const char* flags;
    bool shown;
};

class RedPointReplyTest : public GuildInteractionHubTest,
                          public ::testing::WithParamInterface<RedPointCase> {};

TEST_P(RedPointReplyTest, AFlagSetInTheReplyShowsThePointOnTheFriendsRowOnly) {
    device.server().reply("getAllRedPoint", FakeReply::xml(std::string("<rs>") + GetParam().flags + "</rs>"));
    GuildInteractionViewController& hub = openHub();
    waitForCommands("getAllRedPoint");
    if (GetParam().shown) {
        waitFor([&] { return redPointShown(hub); });
    } else {
        // When no point is expected there is no event to wait for, so the test lets the reply be
        // handled first; checking at once would pass even if the point came up later.
        settle();
        EXPECT_FALSE(redPointShown(hub));
    }
    for (kit::IndexPath other :
         {kit::IndexPath{0, 0}, kit::IndexPath{0, 1}, kit::IndexPath{0, 2}, kit::IndexPath{1, 0}}) {
        EXPECT_TRUE(row(hub, other.section, other.row).remindImg->hidden) << other.description();
    }
}

// The values are read as yes or no and not compared with "1": 2, 01, +1 and YES count as set,
// while 00, -0, no, 0 and an empty value do not. Only hasNewMsg, hasNewFriend and hasFriendVerify
// matter here; the two other flags leave the point hidden.
INSTANTIATE_TEST_SUITE_P(
    Flags, RedPointReplyTest,
    ::testing::Values(
        RedPointCase{"VerifyTwo", "<hasFriendVerify>2</hasFriendVerify>", true},
        RedPointCase{"LeadingZero", "<hasNewFriend>01</hasNewFriend>", true},
        RedPointCase{"PlusOne", "<hasNewMsg>+1</hasNewMsg>", true},
        RedPointCase{"Yes", "<hasNewMsg>YES</hasNewMsg>", true},
        RedPointCase{"DoubleZero", "<hasFriendVerify>00</hasFriendVerify>", false},
        RedPointCase{"MinusZero", "<hasNewMsg>-0</hasNewMsg>", false},
        RedPointCase{"No", "<hasNewFriend>no</hasNewFriend>", false},
        RedPointCase{"ZeroEmptyMissing", "<hasNewMsg>0</hasNewMsg><hasNewFriend></hasNewFriend>", false},
        RedPointCase{"OtherFlagsOnly", "<hasSysNote>1</hasSysNote><hasAddSoc>1</hasAddSoc>", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildInteractionHubTest, OnlyOpeningTheMessagesScreenHidesThePointAndLeftOutFlagsKeepTheirValues) {
    device.server().reply("getAllRedPoint", FakeReply::xml("<rs><hasNewMsg>1</hasNewMsg></rs>"));
    GuildInteractionViewController& hub = openHub();
    waitFor([&] { return redPointShown(hub); });

    ASSERT_TRUE(device.ui().selectRow("tableView", 1, 1));
    EXPECT_EQ(device.topScreenName(), "ChatHomeViewController");
    EXPECT_EQ(standIn()->property("passFlag"), kit::Value(std::int64_t{0}));
    // Opening the messages screen hides the point but does not clear the stored flag, which is why
    // the point can return below.
    EXPECT_TRUE(hub.hintHidden);

    // The next reply leaves hasNewMsg out: the kept "1" still counts.
    device.server().reply("getAllRedPoint", FakeReply::xml("<rs><hasNewFriend>0</hasNewFriend></rs>"));
    comeBack(1);
    waitFor([&] { return redPointShown(hub); });
    EXPECT_EQ(hub.stateInfo().hasNewMsg, kit::Value("1"));
    EXPECT_EQ(hub.stateInfo().hasNewFriend, kit::Value("0"));
}

TEST_F(GuildInteractionHubTest, ANewAppearanceCancelsTheRedPointRequestStillRunning) {
    device.server().reply("getAllRedPoint", FakeReply::stall());
    GuildInteractionViewController& hub = openHub();
    waitForCommands("getAllRedPoint");
    // The first request stays held while the second gets an empty reply. The test waits for the
    // second to be sent before changing the reply again, otherwise that one could receive the flag
    // meant for the cancelled request.
    device.server().reply("getAllRedPoint", FakeReply::xml(emptyReply));
    hub.viewWillAppear(false);
    waitForCommands("getAllRedPoint", 2);
    // The first request is answered only now, with a flag, after it was cancelled.
    device.server().reply("getAllRedPoint", FakeReply::xml("<rs><hasNewMsg>1</hasNewMsg></rs>"));
    device.server().releaseStalled();
    settle();
    EXPECT_FALSE(redPointShown(hub));
}

TEST_F(GuildInteractionHubTest, AnActivePushShowsThePointWithoutARequest) {
    GuildInteractionViewController& hub = openHub();
    waitForCommands("getAllRedPoint");
    // The point is checked right after delivery, with no wait, so it must be set while the push is
    // handled. The count staying at 1 shows that no request was made for it.
    device.deliverPush(push(21), State::Active);
    EXPECT_TRUE(redPointShown(hub));
    settle();
    EXPECT_EQ(device.server().commands("getAllRedPoint").size(), 1u);
}

TEST_F(GuildInteractionHubTest, APushOpenedFromOutsideOpensItsPaneWhichLaterTapsKeep) {
    GuildInteractionViewController& hub = openHub();
    waitForCommands("getAllRedPoint");
    device.deliverPush(push(21), State::Active);
    ASSERT_TRUE(redPointShown(hub));

    // Type 23 arriving while the app is inactive opens the messages screen with passFlag 2, and
    // coming back finds the point gone. A later tap on the row still passes 2, where a hub without
    // such a push passes 0.
    device.deliverPush(push(23), State::Inactive);
    EXPECT_EQ(device.topScreenName(), "ChatHomeViewController");
    EXPECT_EQ(standIn()->property("passFlag"), kit::Value(std::int64_t{2}));
    comeBack(1);
    EXPECT_FALSE(redPointShown(hub));

    ASSERT_TRUE(device.ui().selectRow("tableView", 1, 1));
    EXPECT_EQ(standIn()->property("passFlag"), kit::Value(std::int64_t{2}));
}

struct MenuCase {
    const char* name;
    kit::IndexPath row;
    const char* screen;
};

class HubMenuTest : public GuildInteractionHubTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(HubMenuTest, EachRowOpensItsScreen) {
    openHub();
    // IndexPath is written as section then row, but selectRow takes the row first, so the two are
    // swapped here. "Create", {0, 2}, becomes row 2 of section 0.
    ASSERT_TRUE(device.ui().selectRow("tableView", GetParam().row.row, GetParam().row.section));
    EXPECT_EQ(device.topScreenName(), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(Rows, HubMenuTest,
                         ::testing::Values(MenuCase{"Types", {0, 0}, "GuildRootViewController"},
                                           MenuCase{"FindFriends", {0, 1}, "SeekTypeViewController"},
                                           MenuCase{"Create", {0, 2}, "GuildCreateViewController"},
                                           MenuCase{"MyCircles", {1, 0}, "GuildRootViewController"},
                                           MenuCase{"Friends", {1, 1}, "ChatHomeViewController"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two rows open the same screen type, so the name alone cannot tell them apart; passFlag and
// functionFlag do. The first row leaves passFlag nil, the other sends "1".
TEST_F(GuildInteractionHubTest, TheCirclesRowsOpenTheCirclesHomeOnTheirPage) {
    openHub();
    ASSERT_TRUE(device.ui().selectRow("tableView", 0, 0));
    auto* types = top<GuildRootViewController>();
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(types->passFlag.isNil());
    EXPECT_EQ(types->functionFlag, GuildRootViewController::typesPage);

    // Goes back to the hub before the second selection, which needs the hub's table in front.
    types->doBackBtn();
    ASSERT_TRUE(device.ui().selectRow("tableView", 0, 1));
    auto* mine = top<GuildRootViewController>();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->passFlag, kit::Value("1"));
    EXPECT_EQ(mine->functionFlag, GuildRootViewController::minePage);
}

TEST_F(GuildInteractionHubTest, OtherScreensOpenAPersonPageThroughTheHub) {
    openHub();
    auto person = std::make_shared<ZQAllInformationInfo>();
    person->userId = "u8";
    // The hub is reached through its registered role, as a caller without a direct reference would
    // do it, and the person handed to the segue must arrive as passInfo.
    auto hub = RegisteredScreen<GuildInteractionPushRole>::shared().screen();
    ASSERT_TRUE(hub->performSegueWithIdentifier("GuildInteractionPushPerson", person));
    EXPECT_EQ(device.topScreenName(), "PersonInfoViewController");
    EXPECT_EQ(standIn()->property("passInfo")["userId"], kit::Value("u8"));
}

}  // namespace
