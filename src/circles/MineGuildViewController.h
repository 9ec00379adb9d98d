#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/GuildRootData.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/RequestLane.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "ui/PullDownTableDelegate.h"
#include "ui/RunPictureReceiver.h"
#include "ui/ZQShowMessage.h"

// The user's circles, to post a run picture with its text into one of them: a tap shows the
// picture in a panel whose issue button uploads it and sends the post. The screen stays open,
// so the same picture can go to another circle too. Pulled down, the list is fetched again.
class MineGuildViewController : public kit::ViewController,
                                public PullDownTableDelegate,
                                public RunPictureReceiver {
  public:
    static constexpr const char* storyboardIdentifier = "MineGuildViewController";
    static constexpr const char* listConnectId = "findMySocs";
    static constexpr double rowHeight = 60;
    static constexpr const char* noPictureText = "运动图片生成失败";
    using GuildList = std::vector<std::shared_ptr<ZQGuildInfo>>;

    // The picture as JPEG bytes and the post's text; set before the screen loads.
    void setRunPicture(std::string jpeg, std::string text) override {
        imageData = std::move(jpeg);
        shareDesc = std::move(text);
    }

    void loadView() override;
    void viewDidLoad() override;

    void requestGuildList();
    void dealWithGuildResult(const std::optional<GuildList>& list);
    void requestIssue(const kit::Value& socId);
    void doBackBtn();

    double heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) override { return rowHeight; }
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;

    kit::TableView* tableView = nullptr;
    GuildList guildArray;
    std::shared_ptr<ZQUrlRequest<ZQGuildInfo>> guildRequest;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<GuildRootData> dataSource;
    std::shared_ptr<UserInfo> userInfo;
    std::string imageData;
    std::string shareDesc;

  private:
    void showSharePanel(int row);
    void sendPost(const kit::Value& socId, const std::string& fileNames);

    // The list's requests: an older list coming after a newer one is not shown.
    RequestLane lists_;
};
