/*
 * Drives pull-to-refresh and load-more for a table through a header view, a footer view and one
 * block that receives a code. A load starts in beginToReloadData, which posts a step to the main
 * run loop; the step marks a page as out and calls the block. The owner must end the load with
 * doneLoadingTableViewData or tugReloadingAndRefresh, because until then further pull-down reloads
 * only wait. Ending a load closes both views and starts the waiting reload, if there is one.
 */
#include "ZQTugPullDownAndUp.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"

ZQTugPullDownAndUp::ZQTugPullDownAndUp(std::shared_ptr<kit::TableView> tableView,
                                       std::shared_ptr<kit::View> contentView)
    : tableView_(std::move(tableView)), contentView_(std::move(contentView)) {}

std::shared_ptr<ZQTugPullDownAndUp> ZQTugPullDownAndUp::initWithView(
    std::shared_ptr<kit::TableView> tableView, std::shared_ptr<kit::View> superView) {
    return std::make_shared<ZQTugPullDownAndUp>(std::move(tableView), std::move(superView));
}

std::shared_ptr<ZQTugPullDownAndUp> ZQTugPullDownAndUp::reloadingOnPullDown(
    std::shared_ptr<kit::TableView> tableView, std::shared_ptr<kit::View> superView,
    std::function<void()> reload) {
    auto tug = initWithView(std::move(tableView), std::move(superView));
    tug->withoutLoadMore();
    // The block also receives loadingDone, which must not start another load, so only pullDown
    // calls reload.
    tug->tugPullDownAndDown([reload = std::move(reload)](int code) {
        if (code == pullDown) {
            reload();
        }
    });
    tug->createHeaderView();
    return tug;
}

// Also starts the first load, so the block should be set by the time the posted step runs. Calling
// it again replaces the old header.
void ZQTugPullDownAndUp::createHeaderView() {
    if (headerRefreshView_ && headerRefreshView_->superview()) {
        headerRefreshView_->removeFromSuperview();
    }
    double height = tableView_->bounds().size.height;
    double width = tableView_->frame().size.width;
    // The header lies directly above the rows: for a table 600 points high it spans -600 to 0 and
    // shows only when the table is pulled down.
    headerRefreshView_ = std::make_shared<RefreshTableView>(RefreshTableView::Edge::Top,
                                                            kit::Rect::make(0, -height, width, height));
    headerRefreshView_->identifier = "headerRefreshView";
    headerRefreshView_->delegate = weak_from_this();
    tableView_->addSubview(headerRefreshView_);
    headerRefreshView_->refreshLastUpdatedDate();
    beginToReloadData(pullDown);
}

void ZQTugPullDownAndUp::beginToReloadData(int direction) {
    if (direction != pullDown && direction != pullUp) {
        // Nothing would ever clear the flag again, so an unknown direction does not set it.
        kit::Log::line("ZQTugPullDownAndUp: unknown refresh direction " + std::to_string(direction));
        return;
    }
    // Set at once although the step runs later, so the time in between already counts as
    // reloading.
    reloading_ = true;
    deferred(direction == pullDown ? &ZQTugPullDownAndUp::refreshView
                                   : &ZQTugPullDownAndUp::reloadTableViewDataSource);
}

void ZQTugPullDownAndUp::deferred(void (ZQTugPullDownAndUp::*step)()) {
    kit::RunLoop::main().post(kit::weakly(this, [step](ZQTugPullDownAndUp& tug) { (tug.*step)(); }));
}

void ZQTugPullDownAndUp::refreshView() {
    // Only one pull-down load is out at a time. Several requests made meanwhile collapse into a
    // single reload, since they set just one flag.
    if (pageOut_) {
        reloadWaiting_ = true;
        return;
    }
    reloading_ = true;
    pageOut_ = true;
    call(pullDown);
    setRefreshViewFrame();
}

// Resets only the views and the reloading flag. pageOut_ stays set until pageEnded, which both
// callers run afterwards.
void ZQTugPullDownAndUp::finishReloadingData() {
    reloading_ = false;
    if (headerRefreshView_) {
        headerRefreshView_->refreshScrollViewDataSourceDidFinishedLoading(*tableView_);
    }
    if (footerRefreshView_) {
        footerRefreshView_->refreshScrollViewDataSourceDidFinishedLoading(*tableView_);
        setRefreshViewFrame();
    }
}

void ZQTugPullDownAndUp::reloadTableViewDataSource() {
    reloading_ = true;
    pageOut_ = true;
    call(pullUp);
}

void ZQTugPullDownAndUp::doneLoadingTableViewData() {
    // The block hears loadingDone before the table reads its rows, so what the block changes in
    // the data is already shown by this reload.
    call(loadingDone);
    // Reloaded before the views close: their closing scrolls the table, which must not ask for
    // rows the merged page no longer has.
    tableView_->reloadData();
    finishReloadingData();
    setRefreshViewFrame();
    // Comes last because it may begin the waiting reload, whose reloading flag finishReloadingData
    // would otherwise clear.
    pageEnded();
}

// Ends a load without sending loadingDone or reloading the rows.
void ZQTugPullDownAndUp::tugReloadingAndRefresh() {
    finishReloadingData();
    pageEnded();
}

void ZQTugPullDownAndUp::pageEnded() {
    // Cleared before the waiting reload begins, or refreshView would find a page still out and put
    // the reload off again.
    pageOut_ = false;
    if (std::exchange(reloadWaiting_, false)) {
        beginToReloadData(pullDown);
    }
}

void ZQTugPullDownAndUp::setRefreshViewFrame() {
    if (!loadsMore_) {
        return;
    }
    kit::Rect tableFrame = tableView_->frame();
    // The footer starts below the rows, or at the table's lower edge when they do not fill it:
    // with a table 500 high, content of 300 puts it at 500 and content of 1200 at 1200.
    double top = std::max(tableView_->contentSize.height, tableFrame.size.height);
    kit::Rect frame =
        kit::Rect::make(0, top, tableFrame.size.width, contentView_ ? contentView_->bounds().size.height : 0);
    // A footer still in the table is only moved, which keeps its state; a new one is made when
    // there is none or it was taken out.
    if (footerRefreshView_ && footerRefreshView_->superview()) {
        footerRefreshView_->setFrame(frame);
    } else {
        footerRefreshView_ = std::make_shared<RefreshTableView>(RefreshTableView::Edge::Bottom, frame);
        footerRefreshView_->identifier = "footerRefreshView";
        footerRefreshView_->delegate = weak_from_this();
        tableView_->addSubview(footerRefreshView_);
    }
    footerRefreshView_->refreshLastUpdatedDate();
}

void ZQTugPullDownAndUp::scrollViewDidScroll(kit::ScrollView& scrollView) {
    // The braced list copies both pointers, so a view replaced during its own callback stays alive
    // until the loop ends.
    for (const auto& refresh : {headerRefreshView_, footerRefreshView_}) {
        if (refresh) {
            refresh->refreshScrollViewDidScroll(scrollView);
        }
    }
}

void ZQTugPullDownAndUp::scrollViewDidEndDragging(kit::ScrollView& scrollView) {
    for (const auto& refresh : {headerRefreshView_, footerRefreshView_}) {
        if (refresh) {
            refresh->refreshScrollViewDidEndDragging(scrollView);
        }
    }
}

double ZQTugPullDownAndUp::refreshTableDataSourceLastUpdated() {
    return kit::RunLoop::main().now();
}

void ZQTugPullDownAndUp::call(int code) const {
    // The block is copied first, so it stays valid if it replaces pullDownAndUpBlock while
    // running. An unset block is skipped.
    if (Block block = pullDownAndUpBlock) {
        block(code);
    }
}
