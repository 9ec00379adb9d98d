#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/GuildRootData.h"
#include "circles/GuildTypeDataSource.h"
#include "circles/SocDetailsOpener.h"
#include "circles/TopicBannerFeed.h"
#include "circles/ZQAGuildType.h"
#include "circles/ZQBannerViewDelegate.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/UseUrlConnectDelegate.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "ui/ZQShowMessage.h"
#include "ui/ZQTugPullDownAndUp.h"

// The circles home: two pages side by side, the circle types under the topic banner and the
// circles the user belongs to, switched by two tab buttons. A type opens its circles, a circle
// its home screen; the create button slides away while a list is dragged up.
class GuildRootViewController : public kit::ViewController,
                                public kit::TableViewDelegate,
                                public ZQBannerViewDelegate {
  public:
    static constexpr const char* storyboardIdentifier = "GuildRootViewController";
    static constexpr const char* createSegue = "GuildPushToCreate";
    static constexpr const char* detailsSegue = "GuildPushToDetails";
    static constexpr const char* typeSegue = "GuildrootPushType";
    static constexpr const char* searchSegue = "GuildPushToSearch";
    static constexpr const char* typesConnectId = "getSocTypeList";
    static constexpr const char* mineConnectId = "findSocsByCityCode";
    static constexpr std::int64_t typesPage = 0;
    static constexpr std::int64_t minePage = 1;
    static constexpr int hallButtonTag = 100;
    static constexpr int mineButtonTag = 101;
    static constexpr double rowHeight = 60;
    // A created circle reloads a list that does not yet fill a server page.
    static constexpr std::size_t reloadAfterCreateLimit = 11;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doHallBtn();
    void doMIneBtn();
    void doBackBtn();
    void requestGuildList(std::int64_t page);
    void dealWithGuildType(const std::optional<std::vector<std::shared_ptr<ZQAGuildType>>>& list);
    void dealWithGuildResult(const std::optional<std::vector<std::shared_ptr<ZQGuildInfo>>>& list);

    void bannerViewItemDidSelectPage(std::int64_t page) override;
    void requestSocDetails(const kit::Value& socId);

    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    // Nil opens the types page, anything else the user's circles; set before the view loads.
    kit::Value passFlag;
    std::shared_ptr<kit::TableView> tableView;
    std::shared_ptr<kit::TableView> mineTableView;
    kit::ScrollView* scrolView = nullptr;
    kit::ImageView* topImage = nullptr;
    kit::Button* createBtn = nullptr;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<UseUrlConnectDelegate> guildRequest;
    std::shared_ptr<GuildRootData> rootDataSource;
    std::shared_ptr<GuildTypeDataSource> typeData;
    std::shared_ptr<TopicBannerFeed> banner;
    std::int64_t functionFlag = typesPage;
    std::shared_ptr<UserInfo> userInfo;
    SocDetailsOpener opener{detailsSegue};
    std::shared_ptr<ZQTugPullDownAndUp> upFresh;
    std::shared_ptr<ZQTugPullDownAndUp> upFresh2;

  private:
    void buildScene();
    std::shared_ptr<kit::TableView> addTable(double x, std::weak_ptr<kit::TableViewDataSource> source,
                                             const char* cellNib);
    std::shared_ptr<kit::View> typesHeader() const;
    void showPage(std::int64_t page);
    void switchToPage(std::int64_t page);
    std::shared_ptr<ZQTugPullDownAndUp> makeRefresh(std::int64_t page);
    void reloadShownPage();
    std::shared_ptr<ZQTugPullDownAndUp>& refreshOf(const kit::View& table);
    std::size_t shownCount() const;
    void doCreateBtn();
    void doSerchBtn();
    kit::Value userId() const;

    double contentOffset = 0;
    kit::Rect upRect;
    // Each page's list requests: an older list coming after a newer one is not shown.
    RequestLane typeLists_;
    RequestLane mineLists_;
};
