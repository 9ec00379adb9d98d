#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/ZQUrlRequest.h"
#include "records/UserInfo.h"
#include "records/ZQAllInformationInfo.h"
#include "records/ZQRtInfo.h"
#include "ui/PersonInfoReceiver.h"
#include "ui/ZQShowMessage.h"

class MineTableViewCell;
class PersonBtnTableViewCell;

// Another user's page: header with pictures, name, signature and run totals, then the fans and
// follows counts with follow, friend and chat buttons. It shows only the record it was handed
// and changes only its follow and friend flags.
class PersonInfoViewController : public kit::ViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate,
                                 public PersonInfoReceiver {
  public:
    static constexpr const char* storyboardIdentifier = "PersonInfoViewController";

    std::string className() const override { return storyboardIdentifier; }

    // Required before the view loads.
    void setPassInfo(std::shared_ptr<ZQAllInformationInfo> info) override { passInfo = std::move(info); }

    void loadView() override;
    void viewDidLoad() override;
    void doBackBtn();

    int numberOfSectionsInTableView(kit::TableView&) override { return 2; }
    int numberOfRowsInSection(kit::TableView&, int) override { return 1; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView&, kit::IndexPath) override;
    double heightForHeaderInSection(kit::TableView&, int) override { return 0; }

    // A code of the button row: 1 fans, 2 follows, 3 follow toggle, 4 friend, 5 chat.
    void personBtnPressed(int code);

    std::shared_ptr<ZQAllInformationInfo> passInfo;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> focusRequest;
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> friendRequest;
    std::shared_ptr<ZQShowMessage> showLoad;
    kit::TableView* tableView = nullptr;

  private:
    void fillHeader(MineTableViewCell& cell) const;
    void fillButtons(PersonBtnTableViewCell& cell);
    void openList(int code);
    void openChat();
    void observeTie(const char* news, kit::Value ZQAllInformationInfo::*flag);
    void toggleFollow();
    void toggleFriend();
    // `sentOver`: the page's flag of that tie (isfollow, isfriend) when the command went out.
    void followAnswered(const ZQRtInfo& result, const kit::Value& sentOver);
    void friendAnswered(const ZQRtInfo& result, const kit::Value& sentOver);
    // The command to the person shown: userId, friendId, and the friend request's greeting.
    std::string personCommand(const char* opType, bool withGreeting = false) const;
    // Sends a command whose connection failure shows its toast even after the page has gone;
    // a reply reaches the page only while it is there, judged by the flag it was sent over.
    std::shared_ptr<ZQUrlRequest<ZQRtInfo>> send(
        const std::string& command, const char* connectId, const std::string& written,
        const kit::Value& sentOver,
        void (PersonInfoViewController::*answered)(const ZQRtInfo&, const kit::Value&));
    bool isFollowing() const;
    bool isFriend() const;
    // The page is the current user's own: no one follows, befriends or chats with oneself.
    bool isOwnPage() const;
};
