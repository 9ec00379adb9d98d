#pragma once

#include <functional>
#include <memory>

#include "RefreshTableView.h"
#include "RefreshTableViewDelegate.h"
#include "kit/ui/TableView.h"

// Pull-down reload and pull-up load-more on a list screen's table, turned into one block:
// 0 reload from the first page (also once right after createHeaderView), 1 fetch the next
// page, 2 loading is over and the table was reloaded. The screen forwards its table's
// did-scroll and did-end-dragging events to headerRefreshView and footerRefreshView, or to the
// two calls below that hand them to both.
//
// One page is out at a time: from code 0 or 1 until the screen reports its end
// (doneLoadingTableViewData or tugReloadingAndRefresh) the views take no pull, and a reload asked
// by the screen meanwhile waits for that end, so no page is cancelled, skipped or asked twice.
class ZQTugPullDownAndUp : public RefreshTableViewDelegate,
                           public std::enable_shared_from_this<ZQTugPullDownAndUp> {
  public:
    using Block = std::function<void(int code)>;

    static constexpr int pullDown = 0;
    static constexpr int pullUp = 1;
    static constexpr int loadingDone = 2;

    ZQTugPullDownAndUp(std::shared_ptr<kit::TableView> tableView, std::shared_ptr<kit::View> contentView);
    // Keeps the table and the view whose height sets the footer's; makes no views.
    static std::shared_ptr<ZQTugPullDownAndUp> initWithView(std::shared_ptr<kit::TableView> tableView,
                                                            std::shared_ptr<kit::View> superView);

    // The pull-down of a list that comes whole: no load-more footer, the header in place, and
    // `reload` called for the first load and for each pull.
    static std::shared_ptr<ZQTugPullDownAndUp> reloadingOnPullDown(std::shared_ptr<kit::TableView> tableView,
                                                                   std::shared_ptr<kit::View> superView,
                                                                   std::function<void()> reload);

    // Puts a fresh header above the table's content and starts the first load (code 0 on the
    // run loop's next turn).
    void createHeaderView();
    void tugPullDownAndDown(Block block) { pullDownAndUpBlock = std::move(block); }
    // For a list that never pages: no load-more footer is ever placed.
    void withoutLoadMore() { loadsMore_ = false; }
    // A page was merged: code 2, the table reloaded, the footer placed again.
    void doneLoadingTableViewData();
    // A page failed: the views stop loading; no block call, no reload.
    void tugReloadingAndRefresh();
    // Places the footer below the content (or the table's bottom edge), making it if needed;
    // nothing without load-more.
    void setRefreshViewFrame();
    // Code 0 at once, or once the page out has ended.
    void refreshView();
    void finishReloadingData();
    void beginToReloadData(int direction);
    void reloadTableViewDataSource();
    // The table's scroll events, handed to the header and the footer in place.
    void scrollViewDidScroll(kit::ScrollView& scrollView);
    void scrollViewDidEndDragging(kit::ScrollView& scrollView);

    bool reloading() const { return reloading_; }
    const std::shared_ptr<RefreshTableView>& headerRefreshView() const { return headerRefreshView_; }
    const std::shared_ptr<RefreshTableView>& footerRefreshView() const { return footerRefreshView_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::View>& contentView() const { return contentView_; }

    void refreshTableDidTriggerRefresh(int direction) override { beginToReloadData(direction); }
    bool refreshTableDataSourceIsLoading() override { return reloading_; }
    double refreshTableDataSourceLastUpdated() override;

    Block pullDownAndUpBlock;

  private:
    void call(int code) const;
    // The page out ended: the views stop loading and a reload asked meanwhile starts.
    void pageEnded();
    // Runs the step on the run loop's next turn, unless this object is gone by then.
    void deferred(void (ZQTugPullDownAndUp::*step)());

    bool reloading_ = false;
    // Code 0 or 1 was given and the screen has not reported its page's end.
    bool pageOut_ = false;
    bool reloadWaiting_ = false;
    bool loadsMore_ = true;
    std::shared_ptr<RefreshTableView> footerRefreshView_;
    std::shared_ptr<RefreshTableView> headerRefreshView_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::View> contentView_;
};
