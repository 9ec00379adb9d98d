#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatHomeChannels.h"
#include "chat/ChatHomeLists.h"
#include "chat/ChatHomePane.h"
#include "chat/ChatHomePaneBar.h"
#include "chat/ChatHomePushRole.h"
#include "chat/ChatHomeRowPainter.h"
#include "chat/ChineseString.h"
#include "chat/PersonPageLink.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "ui/ChatPaneReceiver.h"
#include "ui/ZQShowMessage.h"

// The messages screen: recent conversations (pane 0), friends in pinyin sections with a name
// search (pane 1) and friend requests (pane 2), with red dots for news in a hidden pane. Its
// commands go over channels of its own; while it is visible it is the delegate's chat home.
class ChatHomeViewController : public kit::ViewController,
                               public ChatHomePushRole,
                               public ChatPaneReceiver,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate,
                               public kit::TextFieldDelegate {
  public:
    static constexpr std::size_t searchLimit = 50;

    ~ChatHomeViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void setPassFlag(std::int64_t pane) override { passFlag = pane; }
    void backGroundPushNotifi(std::int64_t pane) override;
    void pushNotifiChatHomeShowHint(std::int64_t pane) override;

    // Actions.
    void doBackbtn();
    void doSearchClear();

    // A list channel's reply has been read.
    void parserChatResult();

    int numberOfSectionsInTableView(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              kit::IndexPath indexPath) override;
    bool canEditRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void commitEditingStyle(kit::TableView& table, kit::TableViewCellEditingStyle style,
                            kit::IndexPath indexPath) override;
    double heightForRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForHeaderInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView& table, kit::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;

    void textFieldDidBeginEditing(kit::TextField& field) override;
    void textFieldDidEndEditing(kit::TextField& field) override;
    bool shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                       const std::string& replacementString) override;
    bool textFieldShouldReturn(kit::TextField& field) override;

    void prepareForSegue(kit::StoryboardSegue& segue) override;

    std::int64_t passFlag = recentPane;
    std::int64_t functionFlag = recentPane;
    bool searchBool = false;
    ChatHomeLists lists;

    ChatHomeChannels channels;

    // Controls, owned by the screen's view.
    kit::TableView* recentTable = nullptr;
    kit::TableView* chatHomeTable = nullptr;
    kit::Button* recentBtn = nullptr;
    kit::Button* friendBtn = nullptr;
    kit::Button* recieveBtn = nullptr;
    kit::ImageView* recentHint = nullptr;
    kit::ImageView* receiveHint = nullptr;
    kit::TextField* searchField = nullptr;
    std::shared_ptr<ZQShowMessage> showLoad;

  private:
    kit::TableView* addTable(const std::string& name);

    void startObserving();
    void stopObserving();
    void listFailed(std::int64_t pane, bool stored);
    void accept(const kit::Value& friendId);
    void acceptAnswered(const kit::Value& friendId, std::optional<std::int64_t> code);
    void friendsChanged();
    // The lists a change of friends changed, and the red points.
    void fetchAfterFriendsChanged();
    static std::string writtenBy(std::int64_t pane, const FriendInfo& person);
    void restoreRow(std::int64_t pane, const std::shared_ptr<FriendInfo>& person, std::size_t row);
    void redPointRead(std::string_view element, const std::string& text);

    void choosePane(std::int64_t pane);
    kit::TableView* tableOf(std::int64_t pane) const;
    void bringLoadingToFront();
    void showNoContentInFront();

    void searchTextChanged();
    void computeSearchResults();

    void openPersonPage(const std::shared_ptr<FriendInfo>& person);

    // The pane and search shown now.
    ChatHomeLists::Shown shown() const;

    std::unique_ptr<ChatHomePaneBar> paneBar_;
    std::unique_ptr<ChatHomeRowPainter> rowPainter_;
    PersonPageLink personLink_;
    // While true the screen is shown and reads its lists' replies.
    bool onDelegate_ = false;
    // Friends changed while the screen was covered: its lists are fetched when it shows again.
    bool friendsChangedWhileCovered_ = false;
};
