#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circles/GuildFormScreen.h"
#include "circles/GuildHeaderView.h"
#include "circles/GuildInfoReceiver.h"
#include "circles/GuildPictureChooser.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQGuildInfo.h"
#include "records/ZQRtInfo.h"
#include "ui/ZQShowMessage.h"

// The home screen of one circle: its picture header over the rows of GuildCreateDateSource.
// What the user may do follows the record alone: the owner (the user's id equals `regUserId`)
// changes the pictures and the description, a member (`state` present) reaches the circle's
// post space and chat room, anyone else sees the join button.
class GuildDetailsViewController : public GuildFormScreen,
                                   public kit::AlertViewDelegate,
                                   public GuildInfoReceiver {
  public:
    static constexpr const char* storyboardIdentifier = "GuildDetailsViewController";
    static constexpr const char* membersSegue = "GuildPushToMembers";
    static constexpr const char* verifySegue = "GuildDetailsPusToVerify";
    static constexpr const char* brieflySegue = "GuildDetailsPushToBriefly";
    static constexpr const char* topicSegue = "GuildPushToTopic";
    static constexpr const char* chatRoomSegue = "detailsPushToChatRoom";
    static constexpr const char* joinConnectId = "addInToSoc";
    static constexpr std::int64_t rowCount = 7;
    static constexpr int logoAlertTag = 10000;
    static constexpr int backgroundAlertTag = 10001;

    void setPassInfo(std::shared_ptr<ZQGuildInfo> info) override { passInfo = std::move(info); }

    void viewDidLoad() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void createHeaderView();
    void tapGuildImagView(int tag) override;
    void requestAddsoc();
    void dealWithRequestAddSoc(const ZQRtInfo& info);

    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void clickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    std::shared_ptr<ZQGuildInfo> passInfo;
    std::shared_ptr<kit::Label> iDLabel;
    std::shared_ptr<kit::Label> nameLab;
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> addSoc;

  private:
    bool isOwner() const;
    void reloadRows();
    void pictureChosen(std::int64_t flag, const std::vector<std::uint8_t>& jpeg) override;
    void uploadPicture();
    void namePicture(const std::string& fileName, std::int64_t flag, const std::vector<std::uint8_t>& jpeg);
    void followCircleNews();
    // `picture` shows the JPEG of each change of it the server took.
    void followPictureNews(const char* news, std::shared_ptr<kit::ImageView> GuildFormScreen::*picture);
    void showPicture(kit::ImageView& picture, const char* news, const std::string& url,
                     const char* placeholder) const;
    bool showsCircle(const kit::Value& socId) const;
    std::string pictureWritten(std::int64_t flag) const;
};
