#pragma once

#include <memory>
#include <string>

#include "account/HomeRecordLane.h"
#include "account/MinePushRole.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "records/UserInfo.h"
#include "records/ZQAllInformationInfo.h"

// The profile tab: the user's header and run totals, entries to profile editing, the run diary,
// the user's activities and the announcement voice, the fans and follows counts, and logout.
class MineViewController : public kit::ViewController,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public MinePushRole {
  public:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void skipToFansView() override;
    // Stores the voice index ("0" female, other values male) and shows it.
    void changeVoiceType(long index);
    // Back to the login screen.
    void quit();

    int numberOfSectionsInTableView(kit::TableView&) override { return 3; }
    int numberOfRowsInSection(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    kit::TableView* tableView = nullptr;
    std::shared_ptr<ZQAllInformationInfo> information;
    std::shared_ptr<UserInfo> userInfo;
    std::string voice;

  private:
    std::shared_ptr<kit::TableViewCell> headerCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> menuCell(kit::TableView& table, int row);
    std::shared_ptr<kit::TableViewCell> fansAndFollowsCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> bottomCell(kit::TableView& table);
    void showVoicePopup();
    void confirmLogout();
    void openPersonList(int code);

    // The home record asked at each appearance.
    HomeRecordLane homeRecords_;
};
