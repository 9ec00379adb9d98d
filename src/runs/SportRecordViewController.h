#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/ActionSheet.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/WebView.h"
#include "net/UseUrlConnect.h"
#include "records/UserInfo.h"
#include "records/ZQSportInfo.h"
#include "runs/RunShareRequest.h"

// The current user's run diary, one week at a time: the server's page of the week and the list
// of its runs, both following the week number; a run opens its details, the week can be shared.
// Another week is shown only once its runs have come: a week whose list fails changes nothing.
// Main thread only.
class SportRecordViewController : public kit::ViewController,
                                  public kit::WebViewDelegate,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate,
                                  public kit::ActionSheetDelegate,
                                  public UseUrlConnectDelegate {
  public:
    static constexpr const char* storyboardIdentifier = "SportRecordViewController";
    static constexpr const char* detailsSegue = "sportRecordToDetails";
    static constexpr const char* listConnectId = "getSportsDiaryByUserId";
    static constexpr const char* shareConnectId = "getShareSportListUrl";
    static constexpr double pageTimeout = 15.0;
    static constexpr double rowHeight = 50.0;

    ~SportRecordViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void requestSportRecord();
    void doLeftBtn();
    void doRightBtn();
    void doBackBtn();

    void share();
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    // The week shown: its page, its runs, the week a share names.
    std::string pageString;
    // The week whose runs are on their way.
    std::optional<std::string> askedWeek;
    std::shared_ptr<UserInfo> userInfo;
    std::vector<std::shared_ptr<ZQSportInfo>> sportArray;
    std::shared_ptr<UseUrlConnect> sportConnect;
    RunShareRequest shareRequest;

    // Views, owned by the screen's view.
    kit::WebView* webView = nullptr;
    kit::TableView* tableView = nullptr;
    kit::Button* btnShare = nullptr;
    kit::Button* btnLeft = nullptr;
    kit::Button* btnRight = nullptr;

  private:
    void buildScene();
    void loadWeekPage();
    void requestWeek(const std::string& week);
    void moveWeek(std::int64_t step);
    void showWeek(const std::string& week, std::vector<std::shared_ptr<ZQSportInfo>> runs);
    void takeShareReply(const kit::Value& result);
    kit::Value userId() const;
};
