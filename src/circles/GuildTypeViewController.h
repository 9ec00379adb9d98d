#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "circles/GuildRootData.h"
#include "circles/SocDetailsOpener.h"
#include "circles/ZQAGuildType.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "ui/ZQShowMessage.h"
#include "ui/ZQTugPullDownAndUp.h"

// The circles of one type, refreshed by pulling the list down; a row opens the circle's home.
class GuildTypeViewController : public kit::ViewController, public kit::TableViewDelegate {
  public:
    static constexpr const char* storyboardIdentifier = "GuildTypeViewController";
    static constexpr const char* detailsSegue = "GuildTypePushDetails";
    static constexpr const char* listConnectId = "getSocListBySocType";
    static constexpr double rowHeight = 60;

    void loadView() override;
    void viewDidLoad() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void requestGuildlist();
    void dealWithRequestGuildList(const std::optional<std::vector<std::shared_ptr<ZQGuildInfo>>>& list);
    void requestSocDetails(const kit::Value& socId);
    void doBackBtn();

    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    // The type whose circles are listed; set before the view loads.
    std::shared_ptr<ZQAGuildType> passInfo;
    std::shared_ptr<kit::TableView> tableView;
    kit::Label* typeName = nullptr;
    std::shared_ptr<GuildRootData> dataSource;
    std::shared_ptr<ZQUrlRequest<ZQGuildInfo>> guildRequest;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<ZQTugPullDownAndUp> tugUp;
    SocDetailsOpener opener{detailsSegue};

  private:
    kit::Value userId() const;

    // The list's requests: an older list coming after a newer one is not shown.
    RequestLane lists_;
};
