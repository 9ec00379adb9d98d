#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatInputBar.h"
#include "chat/ChatMessageRows.h"
#include "chat/ChatRowEntry.h"
#include "chat/PersonPageLink.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "records/UserInfo.h"
#include "records/ZQAllInformationInfo.h"
#include "records/ZQPersonInfo.h"
#include "ui/DraftBar.h"
#include "ui/SentDraft.h"
#include "ui/UnsentDrafts.h"
#include "ui/ZQShowMessage.h"

// What the friend chat and the circle chat room share: the message table with its time and
// message rows, the input bar with its growing text view and emoji keyboard, and the sending
// of text and pictures. The two screens differ in where rows go, their heights, who a head
// tap opens and what they send and fetch.
class ChatScreen : public kit::ViewController,
                   public UseUrlConnectDelegate,
                   public kit::TableViewDataSource,
                   public kit::TableViewDelegate,
                   public kit::ActionSheetDelegate,
                   public kit::ImagePickerControllerDelegate {
  public:
    static constexpr const char* sendConnectId = "requestSendMessage";
    static constexpr const char* listConnectId = "requestChatRoomMessage";
    static constexpr float jpegQuality = 0.3f;

    // Sending.
    void doBtnSenderMessage();
    void doPicBtn();
    void doSendPic();

    // Rows.
    // The message's two rows, for the screen to place; none for a message of no shown type.
    std::optional<ChatMessageRows::Rows> getMessageParserResult(const std::shared_ptr<ZQPersonInfo>& record);
    // The text a time row shows: empty when it repeats the previous message's minute.
    std::string timeTextForRow(int row) const;
    void tapHeadImage(int headTag);

    // Table.
    int numberOfRowsInSection(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

    // Picture choice.
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                       const kit::PickedMedia& media) override;
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

    // A chat that goes keeps its failed texts for the next chat of its conversation.
    void didMoveToParentViewController(kit::ViewController* parent) override;

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    // Views, owned by the screen's view tree.
    std::shared_ptr<kit::TableView> chatTableView;
    std::shared_ptr<ChatInputBar> inputBar;
    kit::Button* backBtn = nullptr;
    std::shared_ptr<ZQShowMessage> showLoad;

    // Message state.
    std::int64_t functionFlag = 1;
    int indexTag = 0;
    std::shared_ptr<UserInfo> userInfo;
    std::vector<std::shared_ptr<ZQPersonInfo>> personInfoArray;
    std::vector<ChatRowEntry> chatMessageArray;
    std::shared_ptr<UseUrlConnect> reciveConnect;
    std::vector<std::uint8_t> picData;
    // Token to emoji file name.
    kit::Value dataDic;

  protected:
    enum class RowPosition { Top, Middle, Bottom };

    // The common start of viewDidLoad: user, table, emoji map, overlay, input bar.
    void loadChatViews();
    void addBackButton();
    virtual void doBackBtn() = 0;
    void startObservingKeyboard();
    void stopObservingKeyboard();
    void scrollRowToPosition(int row, RowPosition position);
    bool isTableAtBottom() const;
    // A page or list of messages from a reply that names no element or the element asked for.
    static std::vector<std::shared_ptr<ZQPersonInfo>> recordsOf(const kit::Value& list);

    virtual kit::Value ZQPersonInfo::*timeField() const = 0;
    virtual double timeRowHeight(int row) const = 0;
    virtual double messageRowMargin() const = 0;
    // The number carried by the head of another person's text bubble.
    virtual int friendHeadTag() const { return indexTag; }
    virtual std::string personIdForHead(int headTag) const = 0;
    virtual void openPersonPage(const std::shared_ptr<ZQAllInformationInfo>& info) = 0;
    virtual bool restsInputOnRowTap(const ZQPersonInfo& record) const = 0;
    virtual bool pickerAllowsEditing() const = 0;
    virtual void tableReachedBottom() {}
    virtual void inputBeganEditing() {}
    // The commands of this screen; the picture command is built before the upload, so that it
    // still goes out when the screen is left during the upload.
    virtual std::string textCommand(const std::string& text) const = 0;
    virtual std::function<std::string(const std::string& fileNames)> pictureCommandMaker() const = 0;
    // The conversation whose texts not taken after its screen was left come back in this bar.
    virtual std::string draftsRecord() const = 0;
    virtual void fetchNewestAfterSend() = 0;
    // Replies and failures of the screen's own fetch.
    virtual void listArrived(const kit::Value& result) = 0;
    virtual void listFailed() = 0;
    virtual void listRefused() {}

  private:
    void requestSendMessage(const std::shared_ptr<SentDraft>& sent);
    // A text that failed comes back as a draft of its own, also once the screen is left.
    static void giveBackUnsentText(SentDraft& sent, const std::string& toast);
    void showNewestRow();
    void redrawOwnRows();
    void openPicker(kit::ImagePickerController::SourceType source);
    void showPhotos(const ZQPersonInfo& record);

    std::unique_ptr<ChatMessageRows> messageRows_;
    PersonPageLink personLink_;
    std::optional<UnsentDrafts> unsentDrafts_;
};
