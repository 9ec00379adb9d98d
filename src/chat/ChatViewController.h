#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chat/ChatPushRole.h"
#include "chat/ChatScreen.h"
#include "chat/FriendInfo.h"
#include "kit/ui/Label.h"
#include "ui/RefreshTableView.h"
#include "ui/ZQTugPullDownAndUp.h"

// The one-to-one chat with a friend: pages of 24 messages, newest first, older pages on a
// pull-down; after a send or a push from this friend the newest page is fetched again. Made in
// code by its openers, who set `info` before pushing it.
class ChatViewController : public ChatScreen, public ChatPushRole {
  public:
    static constexpr int pageLength = 24;

    std::string className() const override { return "ChatViewController"; }

    void setInfo(std::shared_ptr<FriendInfo> friendInfo) { info = std::move(friendInfo); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    kit::Value chatFriendUserId() const override;
    void pushNotifiUpdataMessage(const std::string& userId) override;

    void createHeaderView();
    void refreshView();
    void requestAcceptMessage();
    void upDataTableViewWithArray(const std::vector<std::shared_ptr<ZQPersonInfo>>& records);
    void doBackBtn() override;

    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    // True while a page is on its way: the header takes no pull.
    bool reloading() const;

    // The friend the chat is with; set before the screen loads.
    std::shared_ptr<FriendInfo> info;
    // The number of the last page asked for (1 is the newest).
    std::int64_t pageSize = 0;
    kit::Label* tileLabel = nullptr;
    std::shared_ptr<ZQTugPullDownAndUp> pullDown;
    std::shared_ptr<RefreshTableView> headerView;

  protected:
    kit::Value ZQPersonInfo::*timeField() const override { return &ZQPersonInfo::sendtime; }
    double timeRowHeight(int /*row*/) const override { return 15; }
    double messageRowMargin() const override { return 10; }
    std::string personIdForHead(int headTag) const override;
    void openPersonPage(const std::shared_ptr<ZQAllInformationInfo>& info) override;
    bool restsInputOnRowTap(const ZQPersonInfo& /*record*/) const override { return true; }
    bool pickerAllowsEditing() const override { return false; }
    std::string textCommand(const std::string& text) const override;
    std::function<std::string(const std::string& fileNames)> pictureCommandMaker() const override;
    std::string draftsRecord() const override;
    void fetchNewestAfterSend() override;
    void listArrived(const kit::Value& result) override;
    void listFailed() override;
    void listRefused() override;

  private:
    void fetchNewest();
    // The page asked for did not come: the next pull asks for it again.
    void takeBackPage();
    void relabelHeader();
    std::string friendId() const;

    // The next page asked is page 1 again (after a send or a push).
    bool newestWanted_ = false;
};
