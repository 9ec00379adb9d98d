/*
 * Carries a chat from its views to its rows and its sends. loadChatViews has to run first, because
 * it makes the user, the row maker, the input bar and the drafts that the other methods work on. A
 * derived screen puts the rows from getMessageParserResult into chatMessageArray, and the table
 * methods answer from that array alone. A text goes from the bar into a SentDraft and out as a
 * command; a picture goes from the picker through picData to an upload, whose file names then go
 * out as a command. Either one ends in fetchNewestAfterSend when it succeeds.
 */
#include "chat/ChatScreen.h"

#include <algorithm>
#include <cmath>

#include "chat/ChatInputBar.h"
#include "chat/ChatMessageRows.h"
#include "chat/PersonPageLink.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Weakly.h"
#include "kit/services/PhotoBrowser.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/ReplyCode.h"
#include "net/UrlPostImg.h"
#include "net/UrlPostImgePath.h"
#include "net/UserTexts.h"
#include "net/ZQObjectReflectToCategory.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQRtInfo.h"
#include "store/ZQFileCenter.h"
#include "ui/DVOAllPhtotViewController.h"
#include "ui/StoredUserEdits.h"
#include "ui/UploadedFileNames.h"

namespace {

// These indexes follow the order of the titles in doPicBtn, the camera first and the album second,
// so the two places change together.
constexpr int cameraButton = 0;
constexpr int libraryButton = 1;
}  // namespace

// The order matters: messageRows_ takes dataDic, the input bar takes the table, and the drafts
// take the bar. draftsRecord is asked here, so a derived screen must know its conversation before
// it calls this.
void ChatScreen::loadChatViews() {
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    // With no stored user an empty one stands in, because the rows and commands dereference
    // userInfo.
    if (!userInfo) {
        userInfo = std::make_shared<UserInfo>();
    }
    // The table fills what is left between the scaled top and the resting bar. At scale 1 it
    // starts at 74, at scale 2 at 148.
    const double top = 74 * kit::Screen::mainScreen().layoutScale();
    chatTableView = kit::View::named(
        "chatTableView",
        kit::View::make<kit::TableView>(
            kit::Rect::make(0, top, kit::Screen::mainScreen().width(),
                            kit::Screen::mainScreen().height() - top - ChatInputBar::barRestHeight),
            kit::TableView::Style::Plain));
    chatTableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    chatTableView->registerClass("cell", [] {
        return std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "cell");
    });
    // The screen owns the table, so the table gets the screen only weakly; strong references both
    // ways would keep the two alive for good.
    chatTableView->dataSource = weakAs<kit::TableViewDataSource>();
    chatTableView->setDelegate(weakAs<kit::TableViewDelegate>());
    view()->addSubview(chatTableView);
    dataDic = ChatRowViews::reversedExpressionList();
    messageRows_ = std::make_unique<ChatMessageRows>(
        dataDic, kit::weakly(this, [](ChatScreen& screen, int headTag) { screen.tapHeadImage(headTag); }));
    showLoad = ZQShowMessage::initView(view(), 110 * kit::Screen::mainScreen().layoutScale());
    // The four callbacks are handed over by position: send, picture, editing begun, scroll to the
    // newest row.
    inputBar = ChatInputBar::make(*view(), chatTableView, weakAs<kit::ScrollViewDelegate>(),
                                  {kit::weakly(this, [](ChatScreen& screen) { screen.doBtnSenderMessage(); }),
                                   kit::weakly(this, [](ChatScreen& screen) { screen.doPicBtn(); }),
                                   kit::weakly(this, [](ChatScreen& screen) { screen.inputBeganEditing(); }),
                                   kit::weakly(this, [](ChatScreen& screen) { screen.showNewestRow(); })});
    unsentDrafts_ = UnsentDrafts::showIn(inputBar, *this, draftsRecord());
    // The user's own rows already drawn follow a nickname or head saved while the screen lives.
    StoredUserEdits::observe(*this, [](ChatScreen& screen) { screen.redrawOwnRows(); });
}

void ChatScreen::redrawOwnRows() {
    for (ChatRowEntry& entry : chatMessageArray) {
        messageRows_->redrawOwn(entry, *userInfo);
    }
    // The reload comes after all entries are redrawn, since row heights are read from their views.
    chatTableView->reloadData();
}

void ChatScreen::showNewestRow() {
    // Without this check an empty chat would ask for row -1.
    if (!chatMessageArray.empty()) {
        scrollRowToPosition(static_cast<int>(chatMessageArray.size()) - 1, RowPosition::Bottom);
    }
}

// The member pointer names a pure virtual method, so a press runs the derived screen's own
// doBackBtn.
void ChatScreen::addBackButton() {
    backBtn = kit::SceneBuilder(*this, *view())
                  .button("backBtn", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                          "doBackBtn:", &ChatScreen::doBackBtn);
}

// Needs the input bar, so it can run only after loadChatViews. The callbacks hold the bar weakly
// and do not prolong its life.
void ChatScreen::startObservingKeyboard() {
    auto& center = kit::NotificationCenter::defaultCenter();
    std::shared_ptr<void> owner = shared_from_this();
    center.addObserver(owner, kit::Keyboard::willShowNotification,
                       kit::weakly(inputBar, [](ChatInputBar& bar, const kit::Notification& note) {
                           bar.keyboardWillShow(note);
                       }));
    center.addObserver(owner, kit::Keyboard::willHideNotification,
                       kit::weakly(inputBar, [](ChatInputBar& bar, const kit::Notification& note) {
                           bar.keyboardWillHide(note);
                       }));
    // The last argument limits this observer to the bar's own text view; edits in other text views
    // do not reach it.
    center.addObserver(
        owner, kit::TextView::textDidChangeNotification,
        kit::weakly(inputBar, [](ChatInputBar& bar, const kit::Notification&) { bar.textDidChanged(); }),
        inputBar->inputText->notificationObject());
}

// The keyboard alone: the stored user's edits are followed while the screen lives.
void ChatScreen::stopObservingKeyboard() {
    auto& center = kit::NotificationCenter::defaultCenter();
    // The class has several bases, whose addresses can differ. The cast settles which address
    // stands for the owner, and it has to be the one registered in startObservingKeyboard.
    const void* owner = static_cast<kit::ViewController*>(this);
    // An observer added in startObservingKeyboard needs its name here too, or it would be
    // registered once more at each appearance.
    for (const char* name : {kit::Keyboard::willShowNotification, kit::Keyboard::willHideNotification,
                             kit::TextView::textDidChangeNotification}) {
        center.removeObserver(owner, name);
    }
}

// ---- Sending ----

void ChatScreen::doBtnSenderMessage() {
    // In the friend chat, 1 sends the table to its last row when a page is laid in, while 0 keeps
    // it among the older messages.
    functionFlag = 1;
    inputBar->inputText->becomeFirstResponder();
    // An empty field sends nothing: the press only asks the bar for its next draft, and a later
    // press that finds text sends it.
    if (inputBar->inputText->text().empty()) {
        inputBar->takeNextDraft();
        return;
    }
    requestSendMessage(SentDraft::send(*inputBar, *unsentDrafts_));
}

// A write: its answer reaches this screen even after the user left it, and two texts go side by side.
void ChatScreen::requestSendMessage(const std::shared_ptr<SentDraft>& sent) {
    // The callback holds the SentDraft until the answer comes, then settles it once: taken for
    // code 0, given back for a failed connection or another code.
    ZQUrlRequest<ZQRtInfo>::initWithRequestBody(textCommand(sent->draft().text), std::nullopt, sendConnectId,
                                                false, ReplyContext::writeBy(*this, ReplyContext::sideBySide))
        ->requestResult(*this, [sent](ChatScreen& screen, const ZQError& error, const auto&,
                                      const std::shared_ptr<ZQRtInfo>& rt) {
            if (error.code != 0) {
                giveBackUnsentText(*sent, UserTexts::networkWeak);
            } else if (ReplyCode::of(rt->rt) == 0) {
                // No row is added here for the sent text; it shows up with the list fetched next.
                sent->taken();
                screen.fetchNewestAfterSend();
            } else {
                giveBackUnsentText(*sent, "发送失败，请重试");
            }
        });
}

void ChatScreen::doPicBtn() {
    inputBar->tapbackView();
    kit::ActionSheet::make("选取照片", weakAs<kit::ActionSheetDelegate>(), UserTexts::cancel, "",
                           {UserTexts::takePhoto, UserTexts::pickFromAlbum})
        ->showInView();
}

// An index that is neither of the two opens nothing.
void ChatScreen::clickedButtonAtIndex(kit::ActionSheet& /*sheet*/, int buttonIndex) {
    if (buttonIndex == cameraButton) {
        openPicker(kit::ImagePickerController::SourceType::Camera);
    } else if (buttonIndex == libraryButton) {
        openPicker(kit::ImagePickerController::SourceType::PhotoLibrary);
    }
}

void ChatScreen::openPicker(kit::ImagePickerController::SourceType source) {
    // A device without the source, such as one with no camera, shows no picker at all.
    if (!kit::ImagePickerController::isSourceTypeAvailable(source)) {
        return;
    }
    auto picker = std::make_shared<kit::ImagePickerController>();
    picker->sourceType = source;
    picker->allowsEditing = pickerAllowsEditing();
    picker->delegate = weakAs<kit::ImagePickerControllerDelegate>();
    presentViewController(picker, true);
}

void ChatScreen::didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                               const kit::PickedMedia& media) {
    picker.dismissViewController(false);
    auto upright = DVOAllPhtotViewController::fixOrientation(media.originalImage);
    // Without an upright picture nothing is encoded or uploaded, and picData keeps its former
    // bytes.
    if (!upright) {
        kit::Log::line("the picker gave no picture");
        return;
    }
    picData = kit::JpegCodec::encode(*upright, jpegQuality);
    doSendPic();
}

void ChatScreen::imagePickerControllerDidCancel(kit::ImagePickerController& picker) {
    // The completion holds the picker so that it outlives its dismissal, and only then lets go of
    // its delegate.
    auto held = std::static_pointer_cast<kit::ImagePickerController>(picker.shared_from_this());
    picker.dismissViewController(true, [held] { held->delegate.reset(); });
}

// The upload and its picture command are writes: they reach this screen even after the user left it.
void ChatScreen::doSendPic() {
    // The upload gets its own copy of picData, so picking another picture meanwhile does not
    // change the bytes on their way.
    auto upload = UrlPostImg::initWithImageData(
        {std::string(picData.begin(), picData.end())},
        ReplyContext::writeBy(*this, ReplyContext::sideBySide).covering(showLoad->loading()));
    // The command maker is called here, while the upload is being started, and only the function
    // it returns waits for the file names.
    upload->urlPostChangeImg(kit::weakly(
        this, [command = pictureCommandMaker()](
                  ChatScreen& screen, const std::optional<std::string>& fileNames, const ZQError& error) {
            // Without a usable name there is no picture to refer to, so no command follows the
            // upload.
            const auto name = error.code == 0 ? UploadedFileNames::toSend(1, fileNames) : std::nullopt;
            if (!name) {
                return;
            }
            UrlPostImgePath::initWithPostUrl(
                command(*name),
                ReplyContext::writeBy(screen, ReplyContext::sideBySide).covering(screen.showLoad->loading()))
                ->urlPostImagePathToServer(kit::weakly(
                    &screen, [](ChatScreen& sent, const std::optional<std::string>&, const ZQError& result) {
                        if (result.code == 0) {
                            sent.fetchNewestAfterSend();
                        }
                    }));
        }));
}

// Only replies to the list request are handled here. Texts and pictures get their answers in the
// callbacks given with their requests.
void ChatScreen::NetWorkFinished(const kit::Value& result, const std::string& connectId) {
    if (connectId == listConnectId) {
        // A refused list is no list: the messages shown stay.
        if (ZQObjectReflectToCategory::isRefusal(result)) {
            listRefused();
            return;
        }
        listArrived(result);
    }
}

void ChatScreen::NetWorkTimeoutWithConnectId(const std::string& connectId) {
    if (connectId == listConnectId) {
        listFailed();
    }
}

void ChatScreen::didMoveToParentViewController(kit::ViewController* parent) {
    // The parent is null when the screen is taken out of its container. The drafts are still unset
    // if that happens before loadChatViews.
    if (!parent && unsentDrafts_) {
        unsentDrafts_->screenLeft();
    }
}

void ChatScreen::giveBackUnsentText(SentDraft& sent, const std::string& toast) {
    ZQShowMessage::showMessage(toast);
    sent.failed();
}

// ---- Rows ----

std::vector<std::shared_ptr<ZQPersonInfo>> ChatScreen::recordsOf(const kit::Value& list) {
    return ZQObjectReflectToCategory::getObjectData(std::make_shared<ZQPersonInfo>(), list);
}

std::optional<ChatMessageRows::Rows> ChatScreen::getMessageParserResult(
    const std::shared_ptr<ZQPersonInfo>& record) {
    // The tag is read before indexTag is raised, so by default it is the count of text messages
    // turned into rows earlier. After an own text and a picture, a friend's text carries 1.
    auto rows = messageRows_->rowsFor(record, timeField(), *userInfo, friendHeadTag());
    // Every text bubble counts, the user's own as well as the friend's.
    if (rows && record->type.intValue() == 0) {
        ++indexTag;
    }
    return rows;
}

// Worked out from the array on each showing, not stored, because the message before a row changes
// when older rows are put above it.
std::string ChatScreen::timeTextForRow(int row) const {
    return ChatMessageRows::timeText(chatMessageArray, row);
}

void ChatScreen::tapHeadImage(int headTag) {
    personLink_.fetch(
        *this, showLoad, personIdForHead(headTag),
        kit::weakly(this, [](ChatScreen& screen, const std::shared_ptr<ZQAllInformationInfo>& info) {
            // The answer may bring no person, and not every person has a page to open; in both
            // cases the tap ends here.
            if (info && PersonPageOpener::opensPage(*info)) {
                screen.openPersonPage(info);
            }
        }));
}

int ChatScreen::numberOfRowsInSection(kit::TableView&, int /*section*/) {
    // Time rows count too, so ten shown messages make twenty rows.
    return static_cast<int>(chatMessageArray.size());
}

std::shared_ptr<kit::TableViewCell> ChatScreen::cellForRowAtIndexPath(kit::TableView& table,
                                                                      kit::IndexPath indexPath) {
    // Both kinds of row share one identifier, so a reused cell may last have shown the other kind,
    // and show has to set it up for either.
    auto cell = table.dequeueReusableCellWithIdentifier("cell");
    const ChatRowEntry& entry = chatMessageArray[static_cast<std::size_t>(indexPath.row)];
    ChatMessageRows::show(*cell, entry, entry.isTime() ? timeTextForRow(indexPath.row) : "");
    return cell;
}

double ChatScreen::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    const ChatRowEntry& entry = chatMessageArray[static_cast<std::size_t>(indexPath.row)];
    // Time rows are sorted out first: their height comes from the derived screen, and only message
    // rows are measured by their view.
    if (entry.isTime()) {
        return timeRowHeight(indexPath.row);
    }
    return entry.rowView->height() + messageRowMargin();
}

void ChatScreen::didSelectRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    // Each message takes two rows, its time and then itself, so even rows are times. The third
    // message has rows 4 and 5, and only row 5 reacts.
    if (indexPath.row % 2 == 0) {
        return;
    }
    const auto& record = chatMessageArray[static_cast<std::size_t>(indexPath.row)].record;
    if (!record) {
        return;
    }
    if (restsInputOnRowTap(*record)) {
        inputBar->tapbackView();
    }
    // Type 1 is a picture message, whose text holds its URLs; type 0 is a text.
    if (record->type.intValue() == 1) {
        showPhotos(*record);
    }
}

void ChatScreen::showPhotos(const ZQPersonInfo& record) {
    std::vector<kit::BrowsedPhoto> photos;
    const std::string urls = record.userMsg.text();
    std::size_t start = 0;
    // Cuts the text at its commas. For "a.jpg,b.jpg" the first comma is at 5 and start becomes 6;
    // the next search finds none, so the end, 11, serves as the comma, and start becomes 12 and
    // ends the loop. With <= an empty text still gives one entry, so index 0 below exists.
    while (start <= urls.size()) {
        const std::size_t comma = std::min(urls.find(',', start), urls.size());
        photos.push_back({static_cast<std::int64_t>(photos.size() + 1), urls.substr(start, comma - start)});
        start = comma + 1;
    }
    auto browser = std::make_shared<kit::PhotoBrowser>(std::move(photos));
    browser->displayActionButton = false;
    browser->zoomPresentation = true;
    browser->setCurrentPhotoIndex(0);
    presentViewController(browser, true);
}

void ChatScreen::scrollViewDidScroll(kit::ScrollView& scroll) {
    // The bar's panel and the table both report to this method, so the sender is told by its
    // address.
    if (&scroll == inputBar->scrollView.get()) {
        inputBar->panelScrolled(scroll);
    }
}

void ChatScreen::scrollViewDidEndDecelerating(kit::ScrollView& scroll) {
    if (&scroll != chatTableView.get()) {
        return;
    }
    // Coming to rest at the end leaves the input bar as it is; stopping anywhere else puts it to
    // rest.
    if (isTableAtBottom()) {
        tableReachedBottom();
    } else {
        inputBar->tapbackView();
    }
}

bool ChatScreen::isTableAtBottom() const {
    // Rounding down hides fractions of a point: offset 600.2, content 1000.7 and height 400 give
    // 600 on both sides. Content shorter than the table makes the right side negative, so offset 0
    // is not the bottom then.
    return std::floor(chatTableView->contentOffset().y) ==
           std::floor(chatTableView->contentSize.height) - std::floor(chatTableView->frame().height());
}

// For a table 400 high and a row from 900 to 960, Top gives 900, Middle 730 and Bottom 560. With
// content 1000 high the limit is 600, so Top and Middle both end at 600.
void ChatScreen::scrollRowToPosition(int row, RowPosition position) {
    const kit::Rect rect = chatTableView->rectForRowAtIndexPath({0, row});
    const double height = chatTableView->frame().height();
    double y = rect.minY();
    if (position == RowPosition::Middle) {
        y = rect.midY() - height / 2;
    } else if (position == RowPosition::Bottom) {
        y = rect.maxY() - height;
    }
    // As the platform does, the table never scrolls past either end of its content.
    const double lowest = std::max(0.0, chatTableView->contentSize.height - height);
    // The upper bound is at least 0, as std::clamp requires, so content shorter than the table
    // stays at offset 0.
    chatTableView->setContentOffset({0, std::clamp(y, 0.0, lowest)}, false);
}
