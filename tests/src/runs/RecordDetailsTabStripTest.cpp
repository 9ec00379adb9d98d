/*
 * Taps through the run-details screen on a simulated phone and checks that the one tab strip
 * shared by the process agrees with the screen that holds it. A tap on a tab goes from the strip
 * to that screen, which changes its page and scroll offset, while pushing and popping screens
 * hands the strip from one to another. The last tests point the web pages at a dead address and
 * follow a failed page through the overlay, the reload and the no-content picture. Time moves only
 * where a test advances the device or waits on a condition.
 */
#include <gtest/gtest.h>

#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Button.h"
#include "runs/RecordBottomScrollView.h"
#include "tests/src/runs/RunDetailFixture.h"

namespace {

class RecordDetailsTabStripTest : public RunDetailTest {
  protected:
    std::shared_ptr<RecordDetailsViewController> open() {
        device.server().reply("getRecordBySportId", FakeReply::xml("<rs><rt>0</rt><record>[]</record></rs>"));
        return openDetails(run("77", "1000"));
    }
    RecordBottomScrollView& strip() { return *RecordBottomScrollView::defaultView(); }
    // The strip is looked up at each call, so the helper follows it from screen to screen. at()
    // throws for an index without a button.
    kit::Button& tab(int index) { return *strip().buttonArray.at(static_cast<std::size_t>(index)); }
    bool overlayShown(RecordDetailsViewController& screen) {
        return !screen.showLoad->loadbackView()->hidden;
    }
    bool noContentShown(RecordDetailsViewController& screen) {
        return !screen.showLoad->noContentImage()->hidden;
    }
};

TEST_F(RecordDetailsTabStripTest, ATabMovesThePageAreaAndSlidesTheIndicatorOnce) {
    auto screen = open();
    ASSERT_EQ(screen->bottomScrolView.get(), &strip());
    EXPECT_TRUE(tab(0).selected);
    EXPECT_EQ(tab(2).currentTitle(), "配速");

    ASSERT_TRUE(device.ui().tap("配速"));
    EXPECT_EQ(screen->page, 2);
    // Pages lie side by side, each 375 points wide, so page 2 starts at x = 750.
    EXPECT_EQ(screen->scrollView->contentOffset(), (kit::Point{2 * 375.0, 0}));
    EXPECT_TRUE(tab(2).selected);
    EXPECT_FALSE(tab(0).selected);
    // The indicator already reports its final place right after the tap, while the animation is
    // still running.
    EXPECT_EQ(strip().scrollImg->center().x, tab(2).center().x);
    EXPECT_EQ(strip().runningAnimationKey, RecordBottomScrollView::animationKey);
    device.advance(0.29);
    EXPECT_EQ(strip().runningAnimationKey, RecordBottomScrollView::animationKey);
    // The two steps bracket the end of the slide: it still runs at 0.29 s and is over at 0.31 s.
    device.advance(0.02);
    EXPECT_EQ(strip().runningAnimationKey, "");

    // The selected tab again: no callback, no animation.
    screen->page = 0;
    // The page was set to 0 by hand while tab 2 stayed selected, so a callback would give itself
    // away by setting it back to 2.
    ASSERT_TRUE(device.ui().tap("配速"));
    EXPECT_EQ(screen->page, 0);
    EXPECT_EQ(strip().runningAnimationKey, "");
}

TEST_F(RecordDetailsTabStripTest, ASecondScreenTakesTheStripOverOnItsFirstTab) {
    auto first = open();
    ASSERT_TRUE(device.ui().tap("图表"));
    // The local pointer keeps the popped screen alive, so its page can still be read at the end.
    navigation->popViewControllerAnimated(false);
    auto second = open();
    EXPECT_TRUE(tab(0).selected);
    EXPECT_FALSE(tab(3).selected);
    EXPECT_EQ(strip().superview(), second->bottomView);
    ASSERT_TRUE(device.ui().tap("详情"));
    EXPECT_EQ(second->page, 1);
    EXPECT_EQ(first->page, 3);
}

// Two runs' details stacked: the one in front holds the strip, on the tab of its own page, and
// its tabs move its own pages.
TEST_F(RecordDetailsTabStripTest, EachStackedScreenHoldsTheStripWhileInFront) {
    auto under = open();
    ASSERT_TRUE(device.ui().tap("配速"));
    auto over = open();
    EXPECT_EQ(strip().superview(), over->bottomView);
    EXPECT_TRUE(tab(0).selected);
    EXPECT_EQ(strip().scrollImg->center().x, tab(0).center().x);
    ASSERT_TRUE(device.ui().tap("详情"));

    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(strip().superview(), under->bottomView);
    EXPECT_TRUE(tab(2).selected);
    EXPECT_FALSE(tab(1).selected);
    EXPECT_EQ(strip().scrollImg->center().x, tab(2).center().x);
    ASSERT_TRUE(device.ui().tap("图表"));
    EXPECT_EQ(under->page, 3);
    EXPECT_EQ(under->scrollView->contentOffset(), (kit::Point{3 * 375.0, 0}));
    EXPECT_EQ(over->page, 1);
}

TEST_F(RecordDetailsTabStripTest, AKillForgetsTheStrip) {
    // A weak pointer does not keep the view alive, so it expires only if forgetting the process
    // memory drops the last owner.
    std::weak_ptr<RecordBottomScrollView> before = RecordBottomScrollView::defaultView();
    kit::ProcessMemory::forget();
    EXPECT_TRUE(before.expired());
    EXPECT_NE(RecordBottomScrollView::defaultView(), nullptr);
}

TEST_F(RecordDetailsTabStripTest, APageThatFailedIsReloadedUnderTheOverlayWhenTheScreenReturnsOnItsTab) {
    // Nothing answers on this port.
    kit::Settings::shared().set("recordPages.baseUrl", "http://127.0.0.1:9");
    auto screen = open();
    // Both loads must have failed before the tap, since a failure that arrives while its page is
    // shown brings up the no-content picture at once.
    waitFor([&] { return !screen->runPaceWeb->isLoading() && !screen->runDetailWeb->isLoading(); });
    EXPECT_FALSE(noContentShown(*screen));

    ASSERT_TRUE(device.ui().tap("配速"));
    // Choosing the tab of a failed page neither reloads it nor covers it; the reload comes when
    // the screen appears again.
    EXPECT_FALSE(overlayShown(*screen));
    EXPECT_FALSE(screen->runPaceWeb->isLoading());

    navigation->pushViewController(
        kit::Storyboard::main().instantiateViewControllerWithIdentifier("MineViewController"), false);
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(overlayShown(*screen));
    EXPECT_TRUE(screen->runPaceWeb->isLoading());
    // It fails again, now while shown.
    waitFor([&] { return noContentShown(*screen); });
    // The keys follow the page index: page 2 is recorded under "web2", page 1 under "web1", and
    // "0" is what a failed page leaves.
    EXPECT_EQ(screen->webDic["web2"].text(), "0");
}

TEST_F(RecordDetailsTabStripTest, APageFailingWhileShownShowsTheNoContentPicture) {
    kit::Settings::shared().set("recordPages.baseUrl", "http://127.0.0.1:9");
    auto screen = open();
    ASSERT_TRUE(device.ui().tap("详情"));
    waitFor([&] { return noContentShown(*screen); });
    EXPECT_EQ(screen->webDic["web1"].text(), "0");
}

}  // namespace
