#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "circles/GuildRootData.h"
#include "circles/SocDetailsOpener.h"
#include "circles/ZQSearchText.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "ui/ZQShowMessage.h"

// Finds circles by name or id as the user types (at most 15 units) and opens a found circle's
// home screen. Every change and every end of editing sends one search; the last reply to arrive
// is what the list shows.
class GuildSearchViewController : public kit::ViewController, public kit::TableViewDelegate {
  public:
    static constexpr const char* storyboardIdentifier = "GuildSearchViewController";
    static constexpr const char* detailsSegue = "GuildSerchPushDetails";
    static constexpr const char* searchConnectId = "findSocsBySocNameOrSocId";
    static constexpr std::int64_t maxSearchLength = 15;
    static constexpr double rowHeight = 60;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doSearchBtn();
    void doBackBtn();
    void dealWithSearch();
    void requestSearchList();
    void dealWithRequestResult(const std::optional<std::vector<std::shared_ptr<ZQGuildInfo>>>& list);
    void requestSocDetails(const kit::Value& socId);

    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;

    std::shared_ptr<kit::TextField> textField;
    kit::TableView* tabLeView = nullptr;
    std::vector<std::shared_ptr<ZQGuildInfo>> searchArray;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<ZQSearchText> textSearch;
    std::shared_ptr<GuildRootData> rootData;
    std::shared_ptr<ZQUrlRequest<ZQGuildInfo>> searchRequest;
    SocDetailsOpener opener{detailsSegue};
    std::shared_ptr<UserInfo> userInfo;

  private:
    void showResults();
    kit::Value userId() const;

    // The field's text changes are observed only while the screen is shown.
    bool textObserverRemoved_ = false;
    // Only the answer to the newest search counts; clearing the field supersedes it too.
    RequestLane searchLane_;
};
