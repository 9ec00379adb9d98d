#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circles/MessageStateInfo.h"
#include "circles/SocDetailsOpener.h"
#include "circles/TopicBannerFeed.h"
#include "circles/ZQBannerViewDelegate.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/UseUrlConnect.h"
#include "records/UserInfo.h"
#include "ui/GuildInteractionPushRole.h"
#include "ui/ZQShowMessage.h"

// The circles tab: the topic banner over a short menu leading to the circles home, circle
// creation, the find-friends menu and the messages screen, with a red point on "我的好友" while
// the server reports news. Push routing and the chat screens reach the messages screen and the
// person page through it, so it registers itself on the application delegate when it loads.
class GuildInteractionViewController : public kit::ViewController,
                                       public kit::TableViewDataSource,
                                       public kit::TableViewDelegate,
                                       public ZQBannerViewDelegate,
                                       public UseUrlConnectDelegate,
                                       public GuildInteractionPushRole {
  public:
    static constexpr const char* storyboardIdentifier = "GuildInteractionViewController";
    static constexpr const char* rootSegue = "GuildInteractionPushRoot";
    static constexpr const char* seekSegue = "pushToSeektype";
    static constexpr const char* createSegue = "GuildInteractionPushCreate";
    static constexpr const char* chatSegue = "GuildInteractionPushChat";
    static constexpr const char* personSegue = "GuildInteractionPushPerson";
    static constexpr const char* detailsSegue = "GuildInteractionPushDetails";
    static constexpr const char* redPointConnectId = "informationRequestRedPoint";
    static constexpr double rowHeight = 40;
    static constexpr double headerHeight = 20;
    static constexpr double tabBarHeight = 50;

    ~GuildInteractionViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void updateViewConstraints();
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    int numberOfSectionsInTableView(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForHeaderInSection(kit::TableView& table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    void bannerViewItemDidSelectPage(std::int64_t page) override;
    void requestPhotoWallAd();
    void requestSocDetails(const kit::Value& socId);

    void requestGetAllRedPoint();
    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;

    void pushNotifiShowHint() override;
    void backGroundChatPushNotify(std::int64_t pane) override;

    // The flags of the replies so far, made empty on first use.
    MessageStateInfo& stateInfo();

    kit::TableView* tableView = nullptr;
    double bottomWidth = 0;
    std::vector<std::vector<std::string>> sectionArray;
    std::shared_ptr<TopicBannerFeed> banner;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ZQShowMessage> showLoad;
    SocDetailsOpener opener{detailsSegue};
    std::shared_ptr<UseUrlConnect> hintConnect;
    bool hintHidden = true;
    std::int64_t pushFlag = 0;

  private:
    kit::Value userId() const;
    std::unique_ptr<MessageStateInfo> stateInfo_;
};
