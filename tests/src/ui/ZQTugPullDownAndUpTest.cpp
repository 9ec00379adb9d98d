/*
 * Checks how pulling a list down or up asks its screen for data, told by codes: 0 asks for a
 * reload, 1 for the next page and 2 says that a page was merged. ListScreen is the table's data
 * source and scroll delegate; it passes scroll events to the header and footer views and records
 * the codes that ZQTugPullDownAndUp sends. Codes 0 and 1 come on a later run loop turn, so the
 * tests call advance(0) before reading them, while 2 comes within doneLoadingTableViewData. From
 * the asking until that call, or tugReloadingAndRefresh after a failure, reloading() stays true
 * and no second page is asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetTest.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "ui/ZQTugPullDownAndUp.h"

namespace {

using Codes = std::vector<int>;

// A list screen: a 600-point table of 44-point rows whose scroll events reach both refresh views.
class ListScreen : public kit::ViewController,
                   public kit::TableViewDataSource,
                   public kit::ScrollViewDelegate {
  public:
    void viewDidLoad() override {
        tableView =
            kit::View::named("tableView", kit::View::make<kit::TableView>(kit::Rect::make(0, 0, 375, 600)));
        view()->addSubview(tableView);
        // The screen owns the table, so the table gets weak references back; owning ones would
        // form a cycle, and the screen would never be freed when it leaves the window.
        tableView->dataSource = weakAs<kit::TableViewDataSource>();
        tableView->scrollDelegate = weakAs<kit::ScrollViewDelegate>();
        tableView->reloadData();
        tug = ZQTugPullDownAndUp::initWithView(tableView, view());
    }

    int numberOfRowsInSection(kit::TableView&, int) override { return rows; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView&, kit::IndexPath) override {
        return std::make_shared<kit::TableViewCell>();
    }
    void scrollViewDidScroll(kit::ScrollView& scrollView) override {
        forward([&](RefreshTableView& view) { view.refreshScrollViewDidScroll(scrollView); });
    }
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) override {
        forward([&](RefreshTableView& view) { view.refreshScrollViewDidEndDragging(scrollView); });
    }

    // Kept apart from viewDidLoad so that a test can set the callback after createHeaderView has
    // already asked for the first load.
    void listen() {
        tug->tugPullDownAndDown([this](int code) { codes.push_back(code); });
    }

    std::shared_ptr<kit::TableView> tableView;
    std::shared_ptr<ZQTugPullDownAndUp> tug;
    Codes codes;
    // A change here reaches the table only with its next reload, which lets a test see whether a
    // reload took place.
    int rows = 0;

  private:
    template <class Use>
    void forward(Use use) {
        // Either view may be missing: a list without load more has no footer, yet its scroll
        // events still have to reach the header.
        for (const auto& view : {tug->headerRefreshView(), tug->footerRefreshView()}) {
            if (view) {
                use(*view);
            }
        }
    }
};

class PullToRefresh : public WidgetTest {
  protected:
    // The list after its first load: header made, code 0 delivered, its page merged.
    std::shared_ptr<ListScreen> openList(int rows) {
        // The screen loads with no rows, so the rows are set and the table reloaded before the
        // header is made; the footer is then placed below the real content.
        auto screen = show(std::make_shared<ListScreen>());
        screen->rows = rows;
        screen->tableView->reloadData();
        screen->tug->createHeaderView();
        screen->listen();
        advance(0);
        // Ends the first load. Without this reloading() would stay true and the pulls in the tests
        // would start nothing.
        screen->tug->doneLoadingTableViewData();
        // Drops the 0 and 2 of the first load, so a test sees only the codes it causes.
        screen->codes.clear();
        return screen;
    }
};

// createHeaderView starts the first load by itself but sends its code on the next turn. A callback
// set later in the same turn therefore still gets the 0, and nothing arrives before advance(0).
TEST_F(PullToRefresh, FirstLoadReachesABlockSetInTheSameTurn) {
    auto screen = show(std::make_shared<ListScreen>());
    screen->tug->createHeaderView();
    EXPECT_TRUE(screen->tug->reloading());
    screen->listen();
    EXPECT_TRUE(screen->codes.empty());
    advance(0);
    EXPECT_EQ(screen->codes, Codes{0});
    EXPECT_TRUE(screen->tug->reloading()) << "until its page is in";
    // The header is as high as the table and ends where the content begins, so it comes into sight
    // only when the list is pulled down.
    EXPECT_EQ(screen->tug->headerRefreshView()->frame(), kit::Rect::make(0, -600, 375, 600));
    EXPECT_EQ(screen->tug->headerRefreshView()->superview(), screen->tableView.get());
    ASSERT_TRUE(screen->tug->footerRefreshView());
    // content shorter than the table: the footer sits at the table's bottom edge
    EXPECT_EQ(screen->tug->footerRefreshView()->frame(), kit::Rect::make(0, 600, 375, 667));
}

// The threshold lies between the two pulls: 40 points do nothing and 80 start a reload. The list
// is then held open by loadingInset until the page is in, and goes back to 0.
TEST_F(PullToRefresh, PullingDownPastTheThresholdReloads) {
    auto screen = openList(20);
    ASSERT_TRUE(driver.scroll("tableView", {0, -40}));
    advance(0);
    EXPECT_TRUE(screen->codes.empty()) << "a short pull does nothing";

    ASSERT_TRUE(driver.scroll("tableView", {0, -80}));
    EXPECT_TRUE(screen->tug->reloading());
    EXPECT_EQ(screen->tug->headerRefreshView()->state(), RefreshTableView::State::Loading);
    EXPECT_EQ(screen->tableView->contentOffset().y, -RefreshTableView::loadingInset) << "held while loading";
    advance(0);
    EXPECT_EQ(screen->codes, Codes{0});
    EXPECT_TRUE(screen->tug->reloading()) << "the header stays open while its page is out";
    EXPECT_EQ(screen->tug->headerRefreshView()->state(), RefreshTableView::State::Loading);
    screen->tug->doneLoadingTableViewData();
    EXPECT_FALSE(screen->tug->reloading());
    EXPECT_EQ(screen->tug->headerRefreshView()->state(), RefreshTableView::State::Normal);
    EXPECT_EQ(screen->tableView->contentOffset().y, 0) << "springs back once loaded";
}

// 20 rows of 44 points make 880, so the table of 600 can scroll to 280, and 350 is a pull of 70
// past the end. With 30 rows the content is 1320 points and the footer moves down to it.
TEST_F(PullToRefresh, PullingUpLoadsMoreUntilThePageIsMerged) {
    auto screen = openList(20);  // 880 points of content
    EXPECT_EQ(screen->tug->footerRefreshView()->frame().origin.y, 880);
    ASSERT_TRUE(driver.scroll("tableView", {0, 280 + 70}));
    advance(0);
    EXPECT_EQ(screen->codes, Codes{1});
    EXPECT_TRUE(screen->tug->reloading());
    EXPECT_EQ(screen->tug->footerRefreshView()->state(), RefreshTableView::State::Loading);

    // Both pulls are longer than those that start a refresh elsewhere, so it is the page under way
    // that holds them back.
    ASSERT_TRUE(driver.scroll("tableView", {0, 280 + 90}));
    ASSERT_TRUE(driver.scroll("tableView", {0, -90}));
    advance(0);
    EXPECT_EQ(screen->codes, Codes{1}) << "no other refresh starts while one is under way";

    screen->rows = 30;
    screen->tug->doneLoadingTableViewData();
    // The 2 is there without another advance(0), since it is sent during doneLoadingTableViewData
    // itself.
    EXPECT_EQ(screen->codes, (Codes{1, 2}));
    EXPECT_FALSE(screen->tug->reloading());
    EXPECT_EQ(screen->tableView->totalRows(), 30);
    EXPECT_EQ(screen->tug->footerRefreshView()->frame().origin.y, 1320);
    EXPECT_EQ(screen->tug->footerRefreshView()->state(), RefreshTableView::State::Normal);
}

// withoutLoadMore is called before the header is made, as the first load would otherwise place a
// footer. The pull is the same 70 points past the end that sends a 1 on an ordinary list; here the
// codes stay at the first load's 0 and 2.
TEST_F(PullToRefresh, AListWithoutLoadMoreNeverPlacesAFooterAndAPullUpLoadsNothing) {
    auto screen = show(std::make_shared<ListScreen>());
    screen->rows = 20;
    screen->tableView->reloadData();
    screen->tug->withoutLoadMore();
    screen->tug->createHeaderView();
    screen->listen();
    advance(0);
    EXPECT_EQ(screen->codes, Codes{0});
    EXPECT_FALSE(screen->tug->footerRefreshView());
    screen->tug->doneLoadingTableViewData();
    ASSERT_TRUE(driver.scroll("tableView", {0, 280 + 70}));
    advance(0);
    EXPECT_EQ(screen->codes, (Codes{0, 2}));
    EXPECT_FALSE(screen->tug->footerRefreshView());
    EXPECT_FALSE(screen->tug->reloading());
}

TEST_F(PullToRefresh, AFailedPageOnlyStopsTheFooter) {
    auto screen = openList(20);
    ASSERT_TRUE(driver.scroll("tableView", {0, 350}));
    advance(0);
    EXPECT_EQ(screen->tableView->contentOffset().y, 280 + RefreshTableView::loadingInset)
        << "held while loading";
    // The data source now has more rows than the table has read, so a reload by mistake would show
    // as 30 in totalRows.
    screen->rows = 30;
    screen->tug->tugReloadingAndRefresh();
    EXPECT_EQ(screen->tableView->contentOffset().y, 280) << "springs back to the end";
    EXPECT_EQ(screen->codes, Codes{1});
    EXPECT_FALSE(screen->tug->reloading());
    EXPECT_EQ(screen->tableView->totalRows(), 20) << "the table is left as it was";
    EXPECT_EQ(screen->tug->footerRefreshView()->state(), RefreshTableView::State::Normal);
}

// One page out at a time: while it is out, a pull at either end starts nothing and a reload the
// screen asks waits for its end, whichever it is; the waiting reloads come as one.
struct SecondAskCase {
    const char* name;
    // 0 for a reload or 1 for the next page; the same number comes back as the code.
    int firstDirection;
    // Chooses how the page ends: tugReloadingAndRefresh for a failure, doneLoadingTableViewData
    // for a merge.
    bool failed;
};

class ASecondAskWhileAPageIsOut : public PullToRefresh,
                                  public ::testing::WithParamInterface<SecondAskCase> {};

TEST_P(ASecondAskWhileAPageIsOut, WaitsForItsEnd) {
    const SecondAskCase& c = GetParam();
    auto screen = openList(20);  // 880 points of content under a 600-point table
    screen->tug->beginToReloadData(c.firstDirection);
    advance(0);
    ASSERT_EQ(screen->codes, Codes{c.firstDirection});

    // Pulls of 80 at both ends would start a refresh on an idle list. Here the header and the
    // footer show the loading text whichever of them the page belongs to, and no code follows.
    ASSERT_TRUE(driver.scroll("tableView", {0, -80}));
    EXPECT_EQ(screen->tug->headerRefreshView()->displayText(), "加载中...");
    ASSERT_TRUE(driver.scroll("tableView", {0, 280 + 80}));
    EXPECT_EQ(screen->tug->footerRefreshView()->displayText(), "加载中...");
    // Asked twice so that the end of the test can show the two being joined into one reload.
    screen->tug->refreshView();
    screen->tug->refreshView();
    advance(0);
    EXPECT_EQ(screen->codes, Codes{c.firstDirection}) << "nothing asked over the page out";
    EXPECT_TRUE(screen->tug->reloading());

    if (c.failed) {
        screen->tug->tugReloadingAndRefresh();
    } else {
        screen->tug->doneLoadingTableViewData();
    }
    // A merged page has just sent its 2 and a failed one has sent nothing; clearing lets both
    // endings be compared with the same codes.
    screen->codes.clear();
    advance(0);
    EXPECT_EQ(screen->codes, Codes{0}) << "the waiting reload, once";
    EXPECT_TRUE(screen->tug->reloading());
    // Ending the waiting reload sends its 2 and leaves nothing behind: a second 0 after it would
    // mean that the two asks had been kept apart.
    screen->tug->doneLoadingTableViewData();
    advance(0);
    EXPECT_EQ(screen->codes, (Codes{0, 2}));
    EXPECT_FALSE(screen->tug->reloading());
}

INSTANTIATE_TEST_SUITE_P(PageOut, ASecondAskWhileAPageIsOut,
                         ::testing::Values(SecondAskCase{"ReloadMerged", 0, false},
                                           SecondAskCase{"ReloadFailed", 0, true},
                                           SecondAskCase{"NextPageMerged", 1, false},
                                           SecondAskCase{"NextPageFailed", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the footer is out of the table, setRefreshViewFrame makes another instead of moving the old
// one. Five rows are 220 points, less than the table's 600, so the list ends at offset 0 and a
// pull of 70 is enough.
TEST_F(PullToRefresh, ARemovedFooterIsMadeAgain) {
    auto screen = openList(5);
    auto old = screen->tug->footerRefreshView();
    old->removeFromSuperview();
    screen->tug->setRefreshViewFrame();
    ASSERT_NE(screen->tug->footerRefreshView(), old);
    EXPECT_EQ(screen->tug->footerRefreshView()->superview(), screen->tableView.get());
    ASSERT_TRUE(driver.scroll("tableView", {0, 70}));
    advance(0);
    EXPECT_EQ(screen->codes, Codes{1}) << "the new footer answers to this object";
}

// Direction 7 is neither a reload nor a next page. No code is sent for it, and reloading() has to
// fall back to false, or each later pull would be ignored.
TEST_F(PullToRefresh, AnUnknownDirectionLeavesNoStuckLoading) {
    auto screen = openList(5);
    screen->tug->beginToReloadData(7);
    advance(0);
    EXPECT_FALSE(screen->tug->reloading());
    EXPECT_TRUE(screen->codes.empty());
    ASSERT_TRUE(driver.scroll("tableView", {0, -80}));
    advance(0);
    EXPECT_EQ(screen->codes, Codes{0}) << "pulling still works";
}

TEST_F(PullToRefresh, AGoneListGetsNoDeferredCall) {
    auto codes = std::make_shared<Codes>();
    auto screen = show(std::make_shared<ListScreen>());
    // The callback holds the shared list and not the screen, so the list can still be read after
    // the screen is gone.
    screen->tug->tugPullDownAndDown([codes](int code) { codes->push_back(code); });
    screen->tug->createHeaderView();
    std::weak_ptr<ListScreen> gone = screen;
    // The test's pointer and the window's root are the two owners to let go. The expiry check then
    // proves that the screen is gone before advance(0) runs the call left waiting by
    // createHeaderView.
    screen.reset();
    showPlainScreen();
    ASSERT_TRUE(gone.expired());
    advance(0);
    EXPECT_TRUE(codes->empty());
}

// The time comes from the manual clock, and the label changes when refreshLastUpdatedDate is
// called; an hour later its text must differ.
TEST_F(PullToRefresh, TheLastUpdatedLineShowsTheMomentOfAsking) {
    auto screen = openList(5);
    EXPECT_EQ(screen->tug->refreshTableDataSourceLastUpdated(), kit::RunLoop::main().now());
    std::string before = screen->tug->headerRefreshView()->lastUpdatedLabel()->text();
    advance(3600);
    screen->tug->headerRefreshView()->refreshLastUpdatedDate();
    EXPECT_NE(screen->tug->headerRefreshView()->lastUpdatedLabel()->text(), before);
}

}  // namespace
