#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/ActivityInfo.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/UrlInfomation.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "records/UserInfo.h"
#include "records/ZQAllInformationInfo.h"
#include "ui/PullDownTableDelegate.h"

// The activities the user signed up for, each with the state of the sign-up, under the
// profile header; one joined since the login (JoinedActivity) is there even when the server's list
// lacks it. A row opens the activity's page without its join button; a pull down loads the
// list again.
class MyActivityViewController : public kit::ViewController,
                                 public kit::TableViewDataSource,
                                 public PullDownTableDelegate,
                                 public UseUrlConnectDelegate {
  public:
    static constexpr const char* connectId = "requestActivityList";

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void requestActivityList();
    void doBack();

    int numberOfSectionsInTableView(kit::TableView&) override { return 3; }
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    kit::TableView* tableView = nullptr;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<UseUrlConnect> activityConnect;
    std::vector<std::shared_ptr<ActivityInfo>> activityArray;
    std::shared_ptr<ZQAllInformationInfo> information;

  private:
    std::shared_ptr<kit::TableViewCell> headerCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> activityCell(kit::TableView& table, int row);
    void requestHomeRecord();
    void addJoinedThisLogin();

    RequestLane listRequests_;
    // One fetcher for the screen: each appearance's request replaces the one still in flight, so
    // an older record never lands over a newer one.
    std::shared_ptr<UrlInfomation> homeRecord_;
};
