/*
 * Drives the activity screen through simulated taps, pulls and swipes against a scripted server,
 * and checks both the requests it sends and what it then shows. A test first sets the reply for
 * getActivityList, then shows the screen, whose appearance sends the first request, and waits
 * until the parsed items land in the array of the type asked for. Arrays, tables and functionFlag
 * count types from 0, while the request's type field counts from 1. Stalled replies hold a request
 * open, so that loading states and late answers can be observed in a fixed order.
 */
#include <gtest/gtest.h>

#include "activities/ActivityTableViewCell.h"
#include "activities/ActivityViewController.h"
#include "activities/JoinActivityViewController.h"
#include "tests/src/activities/ActivityFixture.h"

namespace {

// Dividing by 255.0 keeps the fraction: 213 / 255.0 is about 0.835, where 213 / 255 in integers
// would be 0.
const kit::Color green = kit::Color::rgba(0, 213 / 255.0, 0);
const kit::Color orange = kit::Color::rgba(250 / 255.0, 86 / 255.0, 31 / 255.0);

// Each item covers a different case: the first has both dates, a price and a tag the parser has to
// ignore; the second has no endTime element and a price of 0.00; the third has an empty endTime
// and a price below one.
const char* threeActivities =
    "<rs><item><rt>0</rt><acitivity>城市夜跑</acitivity><acitivityId>A1</acitivityId>"
    "<startTime>05-01 08:00</startTime><endTime>05-01 12:00</endTime><realPrice>30</realPrice>"
    "<price>45</price><smallUrl>http://127.0.0.1:9/a.jpg</smallUrl><unknownTag>x</unknownTag></item>"
    "<item><acitivity>公园慢跑</acitivity><startTime>05-02</startTime><realPrice>0.00</realPrice></item>"
    "<item><acitivity>半价跑</acitivity><startTime>05-03</startTime><endTime></endTime>"
    "<realPrice>0.5</realPrice></item></rs>";

class ActivityTab : public ActivityFixture {
  protected:
    // The tab once its first list (type 1) has arrived.
    std::shared_ptr<ActivityViewController> showLoaded(std::size_t rows = 3) {
        // The reply has to be set before the screen is shown, because showing it already sends the
        // request.
        server().reply("getActivityList", FakeReply::xml(threeActivities));
        auto tab = show<ActivityViewController>("ActivityViewController");
        // gtest's ASSERT macros need a void function, so a timeout here is recorded as a failure
        // but the caller still runs on with the tab.
        EXPECT_TRUE(waitFor([&] { return tab->activityArr(0).size() == rows; }));
        return tab;
    }
    // The count is the total of list requests so far, including the first load: typeAsked(2) gives
    // the type of the first request a test causes after showLoaded().
    std::string typeAsked(std::size_t count) { return awaitCommand("getActivityList", count).field("type"); }
    // Reads from table 0 only, so it serves rows of the first type. The row must exist, since the
    // result is dereferenced unchecked.
    static kit::Label& rowLabel(ActivityViewController& tab, int row, const std::string& name) {
        return *inRow(*tab.table(0), 0, row, name);
    }
};

TEST_F(ActivityTab, FirstLoadAsksForTypeOneAndShowsPricesAndDates) {
    auto tab = showLoaded();
    EXPECT_EQ(awaitCommand("getActivityList").fields, (Fields{{"userId", "12"}, {"type", "1"}}));

    const ActivityInfo& first = *tab->activityArr(0).at(0);
    EXPECT_EQ(first.acitivityId, kit::Value("A1"));
    EXPECT_EQ(first.price, kit::Value("45"));
    // No item carries this element, and a field absent from the reply stays nil.
    EXPECT_TRUE(first.attend.isNil());
    EXPECT_TRUE(tab->activityArr(1).empty());

    EXPECT_EQ(rowLabel(*tab, 0, "title").text(), "城市夜跑");
    kit::Label& price = rowLabel(*tab, 0, "price");
    EXPECT_EQ(price.text(), "每人: 30元");
    // Ranges are {start, length} in characters, not UTF-8 bytes. In "每人: 30元" the label takes 0 to
    // 2, the space at 3 has no colour, the number takes 4 and 5, and the unit is at 6.
    EXPECT_EQ(price.colorRanges(),
              (std::vector<kit::Label::ColorRange>{{{0, 3}, green}, {{4, 2}, orange}, {{6, 1}, green}}));
    EXPECT_EQ(rowLabel(*tab, 0, "time").text(), "05-01 08:00~05-01 12:00");
    // Prices whose integer value is 0 are free, whatever their fraction.
    EXPECT_EQ(rowLabel(*tab, 1, "price").text(), "免费参加");
    EXPECT_EQ(rowLabel(*tab, 2, "price").text(), "免费参加");
    // An empty end date leaves out the "~" as well, so only the start shows.
    EXPECT_EQ(rowLabel(*tab, 2, "time").text(), "05-03");
    EXPECT_TRUE(tab->showLoad->loadImage()->hidden);
    EXPECT_TRUE(tab->showLoad->noContentImage()->hidden);
}

TEST_F(ActivityTab, IsTheThirdTabOfTheFrame) {
    server().reply("getActivityList", FakeReply::xml(threeActivities));
    auto frame = kit::Storyboard::main().instantiateViewControllerWithIdentifier("VantuTabBarViewController");
    window().setRootViewController(kit::NavigationController::make(frame));
    // Tab buttons are numbered from 0, so tabButton2 is the third.
    ASSERT_TRUE(ui().tap("tabButton2"));
    auto* tab = dynamic_cast<ActivityViewController*>(device.topScreen());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(awaitCommand("getActivityList").field("type"), "1");
    EXPECT_TRUE(waitFor([&] { return tab->activityArr(0).size() == 3; }));
}

// The parameter is the XML the server answers with; an empty one stands for a request that is
// never answered.
class ActivityTabFooter : public ActivityTab, public ::testing::WithParamInterface<const char*> {};

// Whether the list is loading, empty or full, and whichever type is shown.
TEST_P(ActivityTabFooter, NoTableOffersLoadMore) {
    const std::string answer = GetParam();
    server().reply("getActivityList", answer.empty() ? FakeReply::stall() : FakeReply::xml(answer));
    auto tab = show<ActivityViewController>("ActivityViewController");
    ASSERT_TRUE(server().waitForCommands("getActivityList"));
    ASSERT_TRUE(ui().tap("typeTwo"));
    // Waiting for the second request makes sure that both types have been visited before their
    // footers are checked.
    ASSERT_TRUE(server().waitForCommands("getActivityList", 2));
    device.advance(0);
    for (int type = 0; type < 2; ++type) {
        const auto& footer = tab->upFresh(type)->footerRefreshView();
        // Passes when there is no footer at all or when it is attached to no view.
        EXPECT_TRUE(!footer || footer->superview() == nullptr) << "type " << type;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ActivityTabFooter, ::testing::Values(threeActivities, "<rs></rs>", ""));

TEST_F(ActivityTab, HeaderButtonsChooseTheTypeOnlyWhenItChanges) {
    auto tab = showLoaded();
    // Holding the next answer back keeps the overlay up long enough to be checked.
    server().reply("getActivityList", FakeReply::stall());
    ASSERT_TRUE(ui().tap("typeTwo"));
    // The chosen list is still empty: the loading overlay covers it while its list is asked.
    device.advance(0);
    EXPECT_FALSE(tab->showLoad->loadImage()->hidden);
    EXPECT_EQ(typeAsked(2), "2");
    EXPECT_EQ(tab->functionFlag, 1);
    // Page 1 starts one page width in: 1 * 375.
    EXPECT_EQ(tab->scrollView->contentOffset().x, 375);
    EXPECT_EQ(tab->typeView->scrollImg->center().x, tab->typeView->typeTwo->frame().midX());
    EXPECT_TRUE(tab->typeView->typeTwo->selected);
    EXPECT_FALSE(tab->typeView->typeOnce->selected);

    // A released request is answered with the reply set at that moment, so the new reply must come
    // before the release.
    server().reply("getActivityList", FakeReply::xml(threeActivities));
    server().releaseStalled();
    ASSERT_TRUE(waitFor([&] { return tab->activityArr(1).size() == 3; }));
    EXPECT_EQ(tab->activityArr(0).size(), 3u);

    ASSERT_TRUE(ui().tap("typeTwo"));
    settle();
    // Still the first load plus one tap: choosing the type already shown sends nothing.
    EXPECT_EQ(server().commands("getActivityList").size(), 2u);
    EXPECT_EQ(tab->scrollView->contentOffset().x, 375);
}

TEST_F(ActivityTab, ALateListFillsTheTypeItWasAskedForAndLeavesTheShownOneAlone) {
    auto tab = showLoaded();
    server().reply("getActivityList", FakeReply::stall());
    ASSERT_TRUE(ui().tap("typeTwo"));
    EXPECT_EQ(typeAsked(2), "2");
    // Changes the answer for the coming type-three request only; type two's stays held until the
    // release below.
    server().reply("getActivityList", FakeReply::xml(threeActivities));
    ASSERT_TRUE(ui().tap("typeThree"));
    EXPECT_EQ(typeAsked(3), "3");
    ASSERT_TRUE(waitFor([&] { return tab->activityArr(2).size() == 3; }));

    // Type two's answer comes last.
    server().reply(
        "getActivityList",
        FakeReply::xml("<rs><item><acitivity>晚到</acitivity><realPrice>1</realPrice></item></rs>"));
    server().releaseStalled();
    ASSERT_TRUE(waitFor([&] { return tab->activityArr(1).size() == 1; }));
    EXPECT_EQ(tab->activityArr(1).at(0)->acitivity, kit::Value("晚到"));
    EXPECT_EQ(tab->functionFlag, 2);
    EXPECT_EQ(tab->activityArr(2).size(), 3u);
    // The late single item must not reach the visible table, which keeps its three rows.
    EXPECT_EQ(tab->table(2)->totalRows(), 3);
    EXPECT_TRUE(tab->showLoad->noContentImage()->hidden);
    EXPECT_TRUE(tab->showLoad->loadImage()->hidden);
}

TEST_F(ActivityTab, ASecondPullOfOneTypeWhileItsListIsOutAsksNothingOverIt) {
    auto tab = showLoaded();
    server().reply("getActivityList", FakeReply::stall());
    ASSERT_TRUE(ui().pull("tableView", kit::UiDriver::Pull::Down));
    ASSERT_TRUE(server().waitForCommands("getActivityList", 2));
    // The result is ignored on purpose of the check below: whether or not the pull registers, no
    // third request may go out.
    ui().pull("tableView", kit::UiDriver::Pull::Down);
    settle();
    EXPECT_EQ(server().commands("getActivityList").size(), 2u);

    server().answerStalled(
        "getActivityList", 1,
        FakeReply::xml("<rs><item><acitivity>新的</acitivity><realPrice>0</realPrice></item></rs>"));
    // A refresh replaces the list: three items become one, not four.
    ASSERT_TRUE(waitFor([&] { return tab->activityArr(0).size() == 1; }));
    ASSERT_EQ(tab->activityArr(0).size(), 1u);
    EXPECT_EQ(rowLabel(*tab, 0, "title").text(), "新的");
    EXPECT_EQ(tab->table(0)->totalRows(), 1);
}

TEST_F(ActivityTab, SwipingBackMakesTypeOneCurrentAndASwipeToTheSamePageFetchesNothing) {
    auto tab = showLoaded();
    ASSERT_TRUE(ui().tap("typeTwo"));
    EXPECT_EQ(typeAsked(2), "2");
    ASSERT_TRUE(waitFor([&] { return tab->activityArr(1).size() == 3; }));

    // An offset of 20 is nearer to 0 than to 375, so the swipe ends on page 0. Type one is asked
    // for again although its list is already filled.
    ASSERT_TRUE(tab->scrollView->drag({20, 0}));
    EXPECT_EQ(typeAsked(3), "1");
    EXPECT_EQ(tab->functionFlag, 0);
    EXPECT_EQ(tab->currentPage, 0);
    EXPECT_TRUE(tab->typeView->typeOnce->selected);
    EXPECT_EQ(tab->typeView->scrollImg->center().x, tab->typeView->typeOnce->frame().midX());
    // Lets the reload finish first, so that the next swipe is judged with no request under way.
    ASSERT_TRUE(waitFor([&] { return tab->showLoad->loadImage()->hidden; }));

    ASSERT_TRUE(tab->scrollView->drag({60, 0}));
    settle();
    // The three are the first load, the tap on type two and the swipe back.
    EXPECT_EQ(server().commands("getActivityList").size(), 3u);
}

TEST_F(ActivityTab, ComingBackToTheTabReloadsTheTypeOnScreen) {
    auto tab = showLoaded();
    ASSERT_TRUE(ui().tap("typeThree"));
    EXPECT_EQ(typeAsked(2), "3");
    ASSERT_TRUE(waitFor([&] { return tab->activityArr(2).size() == 3; }));

    kit::NavigationController& navigation = *tab->navigationController();
    // Covering the screen and uncovering it, without animation, makes it appear again, which
    // triggers the reload.
    navigation.pushViewController(std::make_shared<kit::ViewController>(), false);
    navigation.popViewControllerAnimated(false);
    EXPECT_EQ(typeAsked(3), "3");
}

TEST_F(ActivityTab, AnEmptyReplyShowsTheNoContentPicture) {
    server().reply("getActivityList", FakeReply::xml("<rs></rs>"));
    auto tab = show<ActivityViewController>("ActivityViewController");
    ASSERT_TRUE(waitFor([&] { return !tab->showLoad->noContentImage()->hidden; }));
    EXPECT_TRUE(tab->activityArr(0).empty());
    EXPECT_TRUE(tab->showLoad->loadImage()->hidden);
    EXPECT_EQ(tab->table(0)->totalRows(), 0);
}

TEST_F(ActivityTab, ACodeBesideTheItemsMakesNoRowAndARefusalKeepsTheList) {
    std::string withCode = threeActivities;
    // Inserts at offset 4, just after the opening tag, giving <rs><rt>0</rt><item>... with the
    // code as a sibling of the items.
    withCode.insert(std::string_view("<rs>").size(), "<rt>0</rt>");
    server().reply("getActivityList", FakeReply::xml(withCode));
    auto tab = show<ActivityViewController>("ActivityViewController");
    // Waits for any item rather than for three, so a wrongly added row shows up as a size of 4
    // instead of a timeout.
    ASSERT_TRUE(waitFor([&] { return !tab->activityArr(0).empty(); }));
    EXPECT_EQ(tab->activityArr(0).size(), 3u);
    EXPECT_EQ(tab->table(0)->totalRows(), 3);

    server().reply("getActivityList", FakeReply::xml("<rs><rt>1</rt></rs>"));
    kit::NavigationController& navigation = *tab->navigationController();
    navigation.pushViewController(std::make_shared<kit::ViewController>(), false);
    navigation.popViewControllerAnimated(false);
    awaitCommand("getActivityList", 2);
    // A refusal changes nothing that could be waited for, so the test gives the answer time to be
    // handled before checking that the list is unchanged.
    settle();
    EXPECT_EQ(tab->activityArr(0).size(), 3u);
    EXPECT_EQ(tab->table(0)->totalRows(), 3);
}

TEST_F(ActivityTab, AFailedRequestKeepsTheListAndSaysSo) {
    auto tab = showLoaded();
    server().reply("getActivityList", FakeReply::close());
    kit::NavigationController& navigation = *tab->navigationController();
    navigation.pushViewController(std::make_shared<kit::ViewController>(), false);
    navigation.popViewControllerAnimated(false);
    ASSERT_TRUE(waitForToast("网络不给力"));
    EXPECT_EQ(tab->activityArr(0).size(), 3u);
    // The picture appears on failure even though the array still holds its three items.
    EXPECT_FALSE(tab->showLoad->noContentImage()->hidden);
    EXPECT_TRUE(tab->showLoad->loadImage()->hidden);
}

TEST_F(ActivityTab, ARowOpensItsActivityPage) {
    auto tab = showLoaded();
    ASSERT_TRUE(ui().selectRow("tableView", 1));
    auto* page = dynamic_cast<JoinActivityViewController*>(device.topScreen());
    ASSERT_NE(page, nullptr);
    // The page is handed the list's own item for the tapped row, counted from 0.
    EXPECT_EQ(page->passInfo, tab->activityArr(0).at(1));
    // The row does not stay selected once its page has opened.
    EXPECT_FALSE(tab->table(0)->indexPathForSelectedRow());
}

}  // namespace
