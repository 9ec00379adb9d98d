#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chat/ChatScreen.h"
#include "ui/SocIdReceiver.h"

// The chat room of one circle: every member's messages in one list, kept fresh by the room
// poller while the user is not scrolling back through it.
class ChatRoomViewController : public ChatScreen, public SocIdReceiver {
  public:
    static constexpr const char* storyboardIdentifier = "ChatRoomViewController";
    static constexpr const char* personSegue = "chatPushToPersonDetails";

    ~ChatRoomViewController() override;

    std::string className() const override { return "ChatRoomViewController"; }

    void setPassSocId(const kit::Value& socId) override { passSocId = socId.text(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doBackBtn() override;
    // The room's own fetch of the whole list.
    void requestChatRoomMessage();
    void drawList(const std::vector<std::shared_ptr<ZQPersonInfo>>& list);

    void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;
    void willDisplayCell(kit::TableView& table, kit::TableViewCell& cell, kit::IndexPath indexPath) override;

    std::string passSocId;
    // The table follows the newest message.
    bool scrollBool = true;

  protected:
    kit::Value ZQPersonInfo::*timeField() const override { return &ZQPersonInfo::sendTime; }
    double timeRowHeight(int row) const override;
    double messageRowMargin() const override { return 0; }
    int friendHeadTag() const override { return drawingIndex_; }
    std::string personIdForHead(int headTag) const override;
    void openPersonPage(const std::shared_ptr<ZQAllInformationInfo>& info) override;
    bool restsInputOnRowTap(const ZQPersonInfo& record) const override;
    bool pickerAllowsEditing() const override { return functionFlag != 0; }
    void tableReachedBottom() override;
    void inputBeganEditing() override;
    std::string textCommand(const std::string& text) const override;
    std::function<std::string(const std::string& fileNames)> pictureCommandMaker() const override;
    std::string draftsRecord() const override;
    void fetchNewestAfterSend() override { requestChatRoomMessage(); }
    void listArrived(const kit::Value& result) override;
    void listFailed() override;

  private:
    void restartPoller();
    void reloadFollowingNewest();
    std::size_t drawnPrefixOf(const std::vector<std::shared_ptr<ZQPersonInfo>>& list) const;

    // The messages drawn, as the server sent them, in the order of their rows.
    std::vector<ZQPersonInfo> drawnRecords_;
    int drawingIndex_ = 0;
    bool followPending_ = false;
};
