/*
 * Shows the conversation with one friend in pages. A pull leads to refreshView, which raises
 * pageSize and sends the request, and the reply ends in listArrived, listFailed or listRefused.
 * Page 1 replaces the rows shown, while later pages go above them. A push message for this friend
 * and a finished send both go through fetchNewest, which takes the same path back to page 1. The
 * friend comes from info, which has to be set before the view loads for the title and the drafts
 * to be the friend's.
 */
#include "chat/ChatViewController.h"

#include <iterator>
#include <utility>
#include <vector>

#include "chat/ChatWrites.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "ui/GuildInteractionPushRole.h"
#include "ui/RegisteredScreen.h"

void ChatViewController::loadView() {
    kit::ViewController::loadView();
    // Leaves 60 points free on each side, the left ones for the back button; a screen 320 wide
    // gives the title 200.
    tileLabel = kit::SceneBuilder(*this, *view())
                    .label("tileLabel", kit::Rect::make(60, 20, kit::Screen::mainScreen().width() - 120, 44));
    tileLabel->textAlignment = kit::TextAlignment::Center;
    addBackButton();
}

void ChatViewController::viewDidLoad() {
    tileLabel->setText(info ? info->c_userName.text() : "");
    // pageSize is the number of the last page asked for, not a length. At 0 none has been asked
    // for, so the next refreshView asks for page 1.
    pageSize = 0;
    chatMessageArray.clear();
    functionFlag = 1;
    loadChatViews();
    // Has to follow loadChatViews, which makes the table that the header hangs on.
    createHeaderView();
}

void ChatViewController::viewWillAppear(bool /*animated*/) {
    startObservingKeyboard();
    // The chat holds the push role only between appearing and disappearing, so the clear in
    // viewWillDisappear belongs to this line.
    RegisteredScreen<ChatPushRole>::shared().set(*this);
}

void ChatViewController::viewWillDisappear(bool /*animated*/) {
    stopObservingKeyboard();
    RegisteredScreen<ChatPushRole>::shared().clear();
}

kit::Value ChatViewController::chatFriendUserId() const {
    return info ? info->c_userId : kit::Value();
}

std::string ChatViewController::friendId() const {
    return info ? info->c_userId.text() : "";
}

void ChatViewController::pushNotifiUpdataMessage(const std::string& userId) {
    // The nil check keeps a friend without an id from being matched by text alone.
    if (info && !info->c_userId.isNil() && userId == friendId()) {
        fetchNewest();
    }
}

void ChatViewController::doBackBtn() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

// ---- Pages ----

void ChatViewController::createHeaderView() {
    pullDown = ZQTugPullDownAndUp::initWithView(chatTableView, view());
    // Only older pages come on a pull: nothing loads more at the end.
    pullDown->withoutLoadMore();
    pullDown->tugPullDownAndDown(kit::weakly(this, [](ChatViewController& screen, int code) {
        if (code == ZQTugPullDownAndUp::pullDown) {
            screen.refreshView();
        }
    }));
    pullDown->createHeaderView();
    headerView = pullDown->headerRefreshView();
    headerView->identifier = "headerView";
}

// Page 1 again once the page out, if any, has landed: a page is never cancelled for it.
void ChatViewController::fetchNewest() {
    // Only a wish is noted here. Setting pageSize at once would change the number listArrived
    // checks for a page still on its way.
    newestWanted_ = true;
    pullDown->refreshView();
}

void ChatViewController::refreshView() {
    // Reads and clears the wish in one step, so the pull after it goes on to older pages. With
    // page 3 shown, a plain pull asks for 4, a wished one for 1.
    if (std::exchange(newestWanted_, false)) {
        pageSize = 0;
    }
    functionFlag = 0;
    ++pageSize;
    requestAcceptMessage();
}

bool ChatViewController::reloading() const {
    return pullDown && pullDown->reloading();
}

void ChatViewController::requestAcceptMessage() {
    XmlCommand command("getIosMsgList");
    command.field("userId", userInfo->userId)
        .field("friendId", friendId())
        .field("page", pageSize)
        .field("size", pageLength);
    // NetWorkFinished and NetWorkTimeoutWithConnectId know the answer by listConnectId; under
    // another id it would be dropped.
    reciveConnect = UseUrlConnect::initConnecWithRequestXml(command.text(), std::string("messages"),
                                                            weakAs<UseUrlConnectDelegate>(), listConnectId,
                                                            showLoad->nextLoad(ReplyContext::of(*this)));
    reciveConnect->connect();
}

void ChatViewController::listArrived(const kit::Value& result) {
    auto records = recordsOf(result);
    pullDown->tugReloadingAndRefresh();
    if (pageSize == 1) {
        functionFlag = 1;
        chatMessageArray.clear();
        personInfoArray.clear();
        // Reloaded here as well, because a page without rows makes upDataTableViewWithArray return
        // before its own reload.
        chatTableView->reloadData();
    }
    upDataTableViewWithArray(records);
}

void ChatViewController::listFailed() {
    takeBackPage();
    pullDown->tugReloadingAndRefresh();
    ZQShowMessage::showMessage(UserTexts::networkWeak);
}

void ChatViewController::listRefused() {
    takeBackPage();
    pullDown->tugReloadingAndRefresh();
}

// Gives back the number of a page that did not come, so the next pull asks for it again: when page
// 4 fails, pageSize returns to 3. It does not go below 0.
void ChatViewController::takeBackPage() {
    if (pageSize > 0) {
        --pageSize;
    }
}

// A page comes newest first and goes above the rows shown, each message above the one before it.
// Its rows are put in place together, then the table is reloaded and scrolled once: as often per
// message, a long page would cost with the square of its length.
void ChatViewController::upDataTableViewWithArray(const std::vector<std::shared_ptr<ZQPersonInfo>>& records) {
    personInfoArray.insert(personInfoArray.begin(), records.rbegin(), records.rend());
    std::vector<ChatRowEntry> pageRows;
    for (const auto& record : records) {
        if (auto rows = getMessageParserResult(record)) {
            // The message is pushed before its time because the whole list is turned round below.
            // Messages 5 and 4 are pushed as m5, t5, m4, t4 and end up as t4, m4, t5, m5, which
            // keeps times on the even rows that didSelectRowAtIndexPath relies on.
            pageRows.push_back(std::move(rows->message));
            pageRows.push_back(std::move(rows->time));
        }
    }
    if (pageRows.empty()) {
        return;
    }
    chatMessageArray.insert(chatMessageArray.begin(), std::make_move_iterator(pageRows.rbegin()),
                            std::make_move_iterator(pageRows.rend()));
    chatTableView->reloadData();
    // After an older page the table stops at row pageLength, halfway through the rows of a full
    // page, as each message takes two. The size check makes sure that this row exists.
    if (functionFlag != 1 && chatMessageArray.size() > pageLength) {
        scrollRowToPosition(pageLength, RowPosition::Middle);
    } else {
        // Asks for the last row at the top, but scrollRowToPosition stops at the end of the
        // content, so the newest message usually rests at the table's lower edge.
        scrollRowToPosition(static_cast<int>(chatMessageArray.size()) - 1, RowPosition::Top);
    }
}

// ---- Pull-down ----

void ChatViewController::scrollViewDidScroll(kit::ScrollView& scroll) {
    // The base class serves the input bar's panel, so its part has to run for scrolls that are not
    // the table's.
    ChatScreen::scrollViewDidScroll(scroll);
    if (&scroll == chatTableView.get() && pullDown) {
        pullDown->scrollViewDidScroll(scroll);
        relabelHeader();
    }
}

void ChatViewController::scrollViewDidEndDragging(kit::ScrollView& scroll, bool /*willDecelerate*/) {
    if (&scroll == chatTableView.get() && pullDown) {
        pullDown->scrollViewDidEndDragging(scroll);
        relabelHeader();
    }
}

// The chat's header speaks of older messages, not of a refresh.
void ChatViewController::relabelHeader() {
    // Called after pullDown has handled the scroll, so that the text set here is the last one
    // written.
    if (headerView->state() == RefreshTableView::State::Pulling) {
        headerView->statusLabel()->setText("松开加载更多...");
    }
}

// ---- Sending and heads ----

std::string ChatViewController::textCommand(const std::string& text) const {
    // Texts and pictures use the same command: a text leaves msgPic empty, a picture leaves
    // msgText empty.
    XmlCommand command("addMessage");
    command.field("userId", userInfo->userId)
        .field("friendId", friendId())
        .field("msgText", text)
        .field("msgPic", "");
    return command.text();
}

std::string ChatViewController::draftsRecord() const {
    return ChatWrites::draftsOfFriendChat(friendId());
}

std::function<std::string(const std::string& fileNames)> ChatViewController::pictureCommandMaker() const {
    // Both ids are copied into the function, so calling it after the upload reads nothing from the
    // screen.
    return [userId = userInfo->userId.text(), friendId = friendId()](const std::string& fileNames) {
        XmlCommand command("addMessage");
        command.field("userId", userId)
            .field("friendId", friendId)
            .field("msgText", "")
            .field("msgPic", fileNames);
        return command.text();
    };
}

void ChatViewController::fetchNewestAfterSend() {
    fetchNewest();
}

// The friend is the only other person in this chat, so the tag makes no difference.
std::string ChatViewController::personIdForHead(int /*headTag*/) const {
    return friendId();
}

void ChatViewController::openPersonPage(const std::shared_ptr<ZQAllInformationInfo>& person) {
    // The page is opened by the screen registered for this role, not by the chat; with none
    // registered the tap opens nothing.
    if (auto hub = RegisteredScreen<GuildInteractionPushRole>::shared().screen()) {
        hub->performSegueWithIdentifier("GuildInteractionPushPerson", person);
    }
}
