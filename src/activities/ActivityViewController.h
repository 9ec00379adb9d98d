#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/ActivityHeaderView.h"
#include "activities/ActivityInfo.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/ZQUrlRequest.h"
#include "ui/ZQShowMessage.h"
#include "ui/ZQTugPullDownAndUp.h"

// The activities tab: the activities of three types, one table per type on the pages of a
// horizontal pager under the type header. A type is chosen by its button or by swiping.
class ActivityViewController : public kit::ViewController,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate {
  public:
    using ActivityList = std::vector<std::shared_ptr<ActivityInfo>>;

    static constexpr int typeCount = 3;
    static constexpr const char* connectId = "getAllActivity";
    static constexpr double headerHeight = 50;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    // Asks the server for the list of the current type.
    void getAllActivity(std::int64_t type);

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

    // The list, table and refresher of a type index (0 to 2).
    const ActivityList& activityArr(int type) const { return pages_[page(type)].activities; }
    kit::TableView* table(int type) const { return pages_[page(type)].tableView; }
    const std::shared_ptr<ZQTugPullDownAndUp>& upFresh(int type) const { return pages_[page(type)].upFresh; }

    kit::ScrollView* scrollView = nullptr;
    kit::View* headView = nullptr;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<ActivityHeaderView> typeView;
    std::shared_ptr<ZQUrlRequest<ActivityInfo>> infoConnect;
    // The type shown; the server numbers types from 1.
    std::int64_t functionFlag = 0;
    // The pager page last settled on; -1 until the tab is first shown.
    std::int64_t currentPage = -1;

  private:
    struct Page {
        kit::TableView* tableView = nullptr;
        ActivityList activities;
        std::shared_ptr<ZQTugPullDownAndUp> upFresh;
        // The type's list requests: an older answer coming after a newer one is not shown.
        RequestLane requests;
    };

    static std::size_t page(std::int64_t type) { return static_cast<std::size_t>(type); }
    // The type whose table this is; -1 for the pager.
    int typeOfTable(const kit::ScrollView& scrollView) const;
    double pageHeight() const;
    void buildPage(int type);
    void typeChosen(long index);
    void pagerSettled();
    // Shows the loading overlay over an empty list and fetches the type.
    void loadType(std::int64_t type);
    // A list reply or failure for a type, which may no longer be the one shown.
    void listArrived(std::int64_t type, const ActivityList& list);
    void listFailed(std::int64_t type);

    std::array<Page, typeCount> pages_;
};
