/*
 * Runs a chat room screen: lists of messages come from a shared poller or from the screen's own
 * request, and both end in drawList. That keeps the rows already drawn when the new list merely
 * extends the old one, and rebuilds them otherwise. The table follows the newest message while
 * scrollBool is set; dragging clears it and stops polling, and reaching the bottom or starting to
 * type restores both. Head tags are indexes into the latest list, which is how a tapped head leads
 * back to a person.
 */
#include "chat/ChatRoomViewController.h"

#include <algorithm>
#include <any>

#include "chat/ChatWrites.h"
#include "chat/ZQChatRoomUpData.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/StoryboardSegue.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "ui/PersonInfoReceiver.h"

namespace {

// Text and picture messages share this command: type 0 carries the text in msg, type 1 the file
// names.
std::string sendChatSociaty(const std::string& userId, const std::string& userName,
                            const std::string& message, const std::string& socId, int type) {
    XmlCommand command("sendChatSociaty");
    command.field("userId", userId)
        .field("userName", userName)
        .field("msg", message)
        .field("socId", socId)
        .field("type", type);
    return command.text();
}

}  // namespace

void ChatRoomViewController::loadView() {
    kit::ViewController::loadView();
    addBackButton();
}

void ChatRoomViewController::viewDidLoad() {
    scrollBool = true;
    // pickerAllowsEditing reads this flag, and the receiver set in viewWillAppear clears it when a
    // polled list arrives.
    functionFlag = 1;
    chatMessageArray.clear();
    loadChatViews();
}

ChatRoomViewController::~ChatRoomViewController() {
    ZQChatRoomUpData::defaultZQUpDataChatRoom()->stopUpdataChatOf(this);
}

// The room polls only while it is on screen; a screen shown over it may have taken the shared
// poller, so the receiver is installed again each time.
void ChatRoomViewController::viewWillAppear(bool /*animated*/) {
    startObservingKeyboard();
    auto& poller = *ZQChatRoomUpData::defaultZQUpDataChatRoom();
    // The receiver is registered under this object, the same owner that viewWillDisappear and the
    // destructor pass when they stop the poller. It is in place before polling restarts.
    poller.upDataChatRoomSuccess(
        kit::weakly(this,
                    [](ChatRoomViewController& room, const std::vector<std::shared_ptr<ZQPersonInfo>>& list) {
                        room.functionFlag = 0;
                        room.drawList(list);
                    }),
        this);
    restartPoller();
}

void ChatRoomViewController::viewWillDisappear(bool /*animated*/) {
    stopObservingKeyboard();
    ZQChatRoomUpData::defaultZQUpDataChatRoom()->stopUpdataChatOf(this);
}

void ChatRoomViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    if (segue.identifier() != personSegue) {
        return;
    }
    auto* page = dynamic_cast<PersonInfoReceiver*>(segue.destination().get());
    // The any_cast needs exactly the shared pointer type that openPersonPage sends. Another
    // sender, or a destination that is no PersonInfoReceiver, gives null and nothing is passed on.
    const auto* person = std::any_cast<std::shared_ptr<ZQAllInformationInfo>>(&segue.sender());
    if (page && person) {
        page->setPassInfo(*person);
    }
}

void ChatRoomViewController::doBackBtn() {
    ZQChatRoomUpData::defaultZQUpDataChatRoom()->stopUpdataChat();
    if (reciveConnect) {
        reciveConnect->cancelConnect();
    }
    // Disabled before the pop, so that a second tap during the animation cannot pop another page.
    backBtn->enabled = false;
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void ChatRoomViewController::restartPoller() {
    ZQChatRoomUpData::defaultZQUpDataChatRoom()->startUpDataChat(passSocId, showLoad->nextLoadCover());
}

// ---- Lists ----

void ChatRoomViewController::requestChatRoomMessage() {
    // A fetch still under way is cancelled before its handle is replaced, otherwise an older list
    // could arrive after the newer one.
    if (reciveConnect) {
        reciveConnect->cancelConnect();
    }
    XmlCommand command("findChatSociatyList");
    command.field("socId", passSocId);
    reciveConnect =
        UseUrlConnect::initConnecWithRequestXml(command.text(), std::nullopt, weakAs<UseUrlConnectDelegate>(),
                                                listConnectId, ReplyContext::of(*this));
    reciveConnect->connect();
}

void ChatRoomViewController::listArrived(const kit::Value& result) {
    drawList(recordsOf(result));
}

void ChatRoomViewController::listFailed() {
    ZQShowMessage::showMessage(UserTexts::networkWeak);
}

// A poll answers with the whole room: the messages already drawn keep their rows, the new ones
// are added, and the table is laid out once.
void ChatRoomViewController::drawList(const std::vector<std::shared_ptr<ZQPersonInfo>>& list) {
    std::size_t kept = drawnPrefixOf(list);
    // With 5 messages drawn and 7 sent, a prefix of 5 adds just the last two. A prefix of 3 means
    // a drawn message changed or went, and everything is rebuilt, because records of other types
    // take no rows and a record's index does not tell where its rows are.
    if (kept < drawnRecords_.size()) {
        kept = 0;
        drawnRecords_.clear();
        chatMessageArray.clear();
    }
    personInfoArray = list;
    for (std::size_t index = kept; index < list.size(); ++index) {
        // Copied before parsing, since rowsFor may fill in the record's time and text, while the
        // next comparison needs the values as they were sent.
        drawnRecords_.push_back(*list[index]);
        // friendHeadTag returns this index while the rows are made, so it must be set before the
        // parser call.
        drawingIndex_ = static_cast<int>(index);
        if (auto rows = getMessageParserResult(list[index])) {
            chatMessageArray.push_back(std::move(rows->time));
            chatMessageArray.push_back(std::move(rows->message));
        }
    }
    // An empty list must not leave the previous rows on screen.
    reloadFollowingNewest();
}

// How many of the list's first messages are, as the server sent them, the ones drawn. A message
// without a time is stamped when drawn, so it and all after it are drawn again.
std::size_t ChatRoomViewController::drawnPrefixOf(
    const std::vector<std::shared_ptr<ZQPersonInfo>>& list) const {
    const auto sameRecord = [](const ZQPersonInfo& drawn, const ZQPersonInfo& sent) {
        return std::all_of(ZQPersonInfo::fields().begin(), ZQPersonInfo::fields().end(),
                           [&](const auto& field) { return drawn.*field.member == sent.*field.member; });
    };
    std::size_t kept = 0;
    // A null entry, an empty time or a differing field ends the prefix. An empty time is tested in
    // the new list because the drawn copy kept it empty too and would otherwise match.
    while (kept < drawnRecords_.size() && kept < list.size() && list[kept] &&
           !((*list[kept]).*timeField()).isEmptyText() && sameRecord(drawnRecords_[kept], *list[kept])) {
        ++kept;
    }
    return kept;
}

void ChatRoomViewController::reloadFollowingNewest() {
    // Cleared first so that only rows displayed by this reload count. willDisplayCell sets it
    // while reloadData runs, and the scroll waits until the table has finished.
    followPending_ = false;
    chatTableView->reloadData();
    if (followPending_) {
        followPending_ = false;
        // The flag is set only when a row was displayed, so the array is not empty and the index
        // is not negative.
        scrollRowToPosition(static_cast<int>(chatMessageArray.size()) - 1, RowPosition::Top);
        showLoad->loadbackView()->hidden = true;
    }
}

void ChatRoomViewController::willDisplayCell(kit::TableView& table, kit::TableViewCell& cell,
                                             kit::IndexPath indexPath) {
    if (!scrollBool) {
        return;
    }
    // Rows are laid out in order, so the row reaching the viewport's bottom (or the table's
    // last row) is the last visible one.
    const kit::Rect viewport{table.contentOffset(), table.bounds().size};
    const kit::Rect row = cell.frame();
    const bool visible = row.minY() < viewport.maxY() && row.maxY() > viewport.minY();
    const bool lastRow = indexPath.row + 1 == static_cast<int>(chatMessageArray.size());
    // With an offset of 100 and a height of 500 the viewport ends at 600, so a row from 560 to 620
    // qualifies. The last row qualifies even when it ends higher, as in a short conversation.
    if (visible && (lastRow || row.maxY() >= viewport.maxY())) {
        followPending_ = true;
    }
}

double ChatRoomViewController::timeRowHeight(int row) const {
    // A time that repeats the previous minute has no text, and its row shrinks to a narrow gap.
    return timeTextForRow(row).empty() ? 5 : 20;
}

// ---- Following, polling and the input ----

void ChatRoomViewController::scrollViewWillBeginDragging(kit::ScrollView& /*scrollView*/) {
    // New lists must not pull the table down while the user reads older messages, so following and
    // polling stop together.
    scrollBool = false;
    ZQChatRoomUpData::defaultZQUpDataChatRoom()->stopUpdataChat();
}

void ChatRoomViewController::tableReachedBottom() {
    scrollBool = true;
    restartPoller();
}

void ChatRoomViewController::inputBeganEditing() {
    scrollBool = true;
    restartPoller();
}

bool ChatRoomViewController::restsInputOnRowTap(const ZQPersonInfo& record) const {
    return record.type.intValue() == 1;
}

// ---- Sending and heads ----

std::string ChatRoomViewController::textCommand(const std::string& text) const {
    return sendChatSociaty(userInfo->userId.text(), userInfo->userName.text(), text, passSocId, 0);
}

std::string ChatRoomViewController::draftsRecord() const {
    return ChatWrites::draftsOfRoom(passSocId);
}

std::function<std::string(const std::string& fileNames)> ChatRoomViewController::pictureCommandMaker() const {
    // The ids and name are copied, so the command can be made later, once the file names are
    // known, without touching this screen.
    return [userId = userInfo->userId.text(), userName = userInfo->userName.text(),
            socId = passSocId](const std::string& fileNames) {
        return sendChatSociaty(userId, userName, fileNames, socId, 1);
    };
}

std::string ChatRoomViewController::personIdForHead(int headTag) const {
    // A tag may come from a row drawn for an earlier, longer list, so it is checked against the
    // current one. The negative test comes before the cast, which would turn -1 into a huge index.
    if (headTag < 0 || static_cast<std::size_t>(headTag) >= personInfoArray.size()) {
        return "";
    }
    return personInfoArray[static_cast<std::size_t>(headTag)]->userId.text();
}

void ChatRoomViewController::openPersonPage(const std::shared_ptr<ZQAllInformationInfo>& person) {
    performSegueWithIdentifier(personSegue, person);
}
