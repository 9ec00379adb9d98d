#include "chat/ChatScreen.h"

#include <algorithm>
#include <cmath>

#include "chat/ChatMessageText.h"
#include "chat/FacialView.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Weakly.h"
#include "kit/services/PhotoBrowser.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "net/UrlInfomation.h"
#include "net/UrlPostImg.h"
#include "net/UrlPostImgePath.h"
#include "net/ZQObjectReflectToCategory.h"
#include "records/ZQRtInfo.h"
#include "store/ZQFileCenter.h"
#include "ui/ColorHex.h"
#include "ui/DVOAllPhtotViewController.h"
#include "ui/DateExtend.h"

namespace {

constexpr int cameraButton = 0;
constexpr int libraryButton = 1;
constexpr double emojiKeySize = 33;

double screenWidth() {
    return kit::Screen::mainScreen().width();
}

double screenHeight() {
    return kit::Screen::mainScreen().height();
}

float widthScale() {
    return static_cast<float>(screenWidth()) / 375.0f;
}

kit::Rect withBottom(kit::Rect frame, double bottom) {
    frame.origin.y = bottom - frame.size.height;
    return frame;
}

std::shared_ptr<kit::Button> barButton(const std::string& name, kit::Rect frame, const std::string& image) {
    auto button = kit::View::named(name, kit::View::make<kit::Button>(frame));
    button->setBackgroundImageNamed(image);
    return button;
}

}  // namespace

void ChatScreen::loadChatViews() {
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    if (!userInfo) {
        userInfo = std::make_shared<UserInfo>();
    }
    const double top = 74 * widthScale();
    chatTableView = kit::View::named(
        "chatTableView", kit::View::make<kit::TableView>(
                             kit::Rect::make(0, top, screenWidth(), screenHeight() - top - barRestHeight),
                             kit::TableView::Style::Plain));
    chatTableView->separatorStyle = kit::TableView::SeparatorStyle::None;
    chatTableView->registerClass("cell", [] {
        return std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "cell");
    });
    chatTableView->dataSource = weakAs<kit::TableViewDataSource>();
    chatTableView->setDelegate(weakAs<kit::TableViewDelegate>());
    chatTableFrame = chatTableView->frame();
    view()->addSubview(chatTableView);
    dataDic = ChatRowViews::reversedExpressionList();
    rowViews_ = std::make_unique<ChatRowViews>(
        dataDic, kit::weakly(this, [](ChatScreen& screen, int headTag) { screen.tapHeadImage(headTag); }));
    showLoad = ZQShowMessage::initView(view(), 110 * widthScale());
    creatButtomView();
}

void ChatScreen::addBackButton() {
    backBtn = kit::View::named("backBtn", kit::View::make<kit::Button>(kit::Rect::make(0, 20, 60, 44)));
    backBtn->setTitle("返回");
    backBtn->addTarget("doBackBtn:",
                       kit::weakly(this, [](ChatScreen& screen, kit::Control&) { screen.doBackBtn(); }));
    view()->addSubview(backBtn);
}

void ChatScreen::startObservingKeyboard() {
    auto& center = kit::NotificationCenter::defaultCenter();
    std::shared_ptr<void> owner = shared_from_this();
    center.addObserver(owner, kit::Keyboard::willShowNotification,
                       kit::weakly(this, [](ChatScreen& screen, const kit::Notification& note) {
                           screen.keyboardWillShow(note);
                       }));
    center.addObserver(owner, kit::Keyboard::willHideNotification,
                       kit::weakly(this, [](ChatScreen& screen, const kit::Notification& note) {
                           screen.keyboardWillHide(note);
                       }));
    center.addObserver(
        owner, kit::TextView::textDidChangeNotification,
        kit::weakly(this, [](ChatScreen& screen, const kit::Notification&) { screen.textDidChanged(); }),
        inputText->notificationObject());
}

void ChatScreen::stopObserving() {
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<kit::ViewController*>(this));
}

// ---- Input bar and emoji panel ----

void ChatScreen::creatButtomView() {
    const double width = screenWidth();
    const double height = screenHeight();
    inputView = kit::View::named(
        "inputView", kit::View::make<kit::View>(kit::Rect::make(0, height - barRestHeight, width, 200)));
    inputView->backgroundColor = kit::Color::clear();
    auto background = kit::View::make<kit::ImageView>(kit::Rect::make(0, 0, width, 200));
    background->setImageNamed("TopicBottomInput");
    inputView->addSubview(background);

    inputText = kit::View::named("inputText",
                                 kit::View::make<kit::TextView>(kit::Rect::make(90, 10, width - 170, 35)));
    inputText->fontSize = 15;
    inputText->cornerRadius = 10;
    inputText->borderWidth = 1;
    inputText->borderColor = ColorHex::colorWithHexString("ff5500");
    inputText->clipsToBounds = true;
    inputText->delegate = weakAs<kit::TextViewDelegate>();
    inputView->addSubview(inputText);

    senderButton =
        barButton("senderButton", kit::Rect::make(inputText->frame().maxX() + 10, 13, 62, 30), "TopicSend");
    senderButton->cornerRadius = 5;
    senderButton->clipsToBounds = true;
    senderButton->setTitle("发送");
    senderButton->titleFontSize = 15;
    senderButton->addTarget("doBtnSenderMessage:", kit::weakly(this, [](ChatScreen& screen, kit::Control&) {
                                screen.doBtnSenderMessage();
                            }));
    emojiKeyBtn = barButton("emojiKeyBtn", kit::Rect::make(10, 13, 30, 30), "keyBord");
    emojiKeyBtn->addTarget("doEmojiBtn",
                           kit::weakly(this, [](ChatScreen& screen, kit::Control&) { screen.doEmojiBtn(); }));
    picBtn = barButton("picBtn", kit::Rect::make(50, 13, 30, 30), "TopicAddPic");
    picBtn->addTarget("doPicBtn",
                      kit::weakly(this, [](ChatScreen& screen, kit::Control&) { screen.doPicBtn(); }));
    for (const auto& button : {senderButton, emojiKeyBtn, picBtn}) {
        inputView->addSubview(button);
    }
    inputViewFrame = inputView->frame();
    inputTextFrame = inputText->frame();
    senderFrame = senderButton->frame();
    emojiFrame = emojiKeyBtn->frame();
    picBtnFrame = picBtn->frame();

    scrollView = kit::View::named(
        "scrollView", kit::View::make<kit::ScrollView>(kit::Rect::make(0, height, width, panelHeight)));
    scrollView->pagingEnabled = true;
    scrollView->showsHorizontalScrollIndicator = false;
    scrollView->showsVerticalScrollIndicator = false;
    scrollView->contentSize = {FacialView::pageCount * width, panelHeight};
    scrollView->scrollDelegate = weakAs<kit::ScrollViewDelegate>();
    // The panel's patterned background, across all its pages.
    auto pattern =
        kit::View::make<kit::ImageView>(kit::Rect::make(0, 0, FacialView::pageCount * width, panelHeight));
    pattern->setImageNamed("facesBack");
    scrollView->addSubview(pattern);
    view()->addSubview(scrollView);

    pageControl = kit::View::named("pageControl", kit::View::make<kit::PageControl>(kit::Rect::make(
                                                      (width - 150) / 2, height - 30, 150, 30)));
    pageControl->numberOfPages = FacialView::pageCount;
    pageControl->setCurrentPage(0);
    pageControl->pageIndicatorTintColor = kit::Color::rgba(195 / 255.0, 179 / 255.0, 163 / 255.0);
    pageControl->currentPageIndicatorTintColor = kit::Color::rgba(132 / 255.0, 104 / 255.0, 77 / 255.0);
    pageControl->backgroundColor = kit::Color::clear();
    pageControl->hidden = true;
    pageControl->addTarget("changePage:",
                           kit::weakly(this, [](ChatScreen& screen, kit::Control&) { screen.changePage(); }));
    view()->addSubview(pageControl);
    view()->addSubview(inputView);
    setUpEmojiView();
}

void ChatScreen::setUpEmojiView() {
    const double width = screenWidth();
    for (int page = 0; page < FacialView::pageCount; ++page) {
        auto facial =
            kit::View::named("facialView" + std::to_string(page),
                             std::make_shared<FacialView>(kit::Rect::make(page * width, 15, width, 170)));
        facial->backgroundColor = kit::Color::clear();
        facial->loadFacialView(page, {emojiKeySize, emojiKeySize});
        facial->delegate = weakAs<facialViewDelegate>();
        scrollView->addSubview(facial);
    }
}

void ChatScreen::changePage() {
    scrollView->setContentOffset({pageControl->currentPage() * screenWidth(), 0}, false);
}

void ChatScreen::doEmojiBtn() {
    if (boolKey) {
        emojiScrollAminition();
        inputText->resignFirstResponder();
        emojiKeyBtn->setBackgroundImageNamed("keyBord");
    } else {
        inputText->becomeFirstResponder();
    }
}

void ChatScreen::emojiScrollAminition() {
    kit::View::animate(0.4, [this] {
        kit::Rect panel = scrollView->frame();
        panel.origin.y = screenHeight() - panelHeight;
        scrollView->setFrame(panel);
    });
    pageControl->hidden = false;
    inputView->setCenter({inputView->center().x, inputView->center().y + keyHeight - panelHeight});
    const kit::Rect table = chatTableView->frame();
    chatTableView->setFrame(
        kit::Rect::make(0, chatTableFrame.minY(), screenWidth(), table.height() + keyHeight - panelHeight));
    boolKey = false;
}

void ChatScreen::tapbackView() {
    lineNumber = 0;
    centerHeight = 0;
    kit::View::animate(0.2, [this] {
        restButtons();
        inputView->setFrame(inputViewFrame);
        inputText->setFrame(inputTextFrame);
        chatTableView->setFrame(
            kit::Rect::make(0, chatTableFrame.minY(), screenWidth(), chatTableFrame.height()));
        kit::Rect panel = scrollView->frame();
        panel.origin.y = screenHeight() + panelHeight;
        scrollView->setFrame(panel);
        inputText->resignFirstResponder();
    });
    boolKey = false;
    emojiKeyBtn->setBackgroundImageNamed("keyBord");
    pageControl->hidden = true;
}

void ChatScreen::keyboardWillShow(const kit::Notification& notification) {
    keyHeight = kit::Keyboard::endFrameOf(notification.userInfo).height();
    boolKey = true;
    autoMovekeyBoard(keyHeight);
}

void ChatScreen::keyboardWillHide(const kit::Notification& /*notification*/) {
    boolKey = false;
}

void ChatScreen::autoMovekeyBoard(double keyboardHeight) {
    if (!boolKey || keyHeight < minimumKeyboardHeight) {
        return;
    }
    const double width = screenWidth();
    inputView->setFrame(kit::Rect::make(0, inputViewFrame.minY() - keyboardHeight - centerHeight, width,
                                        inputViewFrame.height()));
    chatTableView->setFrame(
        kit::Rect::make(0, chatTableFrame.minY(), width, chatTableFrame.height() - keyboardHeight));
    if (kit::Utf16::length(inputText->text()) <= 9) {
        kit::Rect bar = inputView->frame();
        bar.origin.y = chatTableView->frame().maxY();
        inputView->setFrame(bar);
    }
    if (!chatMessageArray.empty()) {
        scrollRowToPosition(static_cast<int>(chatMessageArray.size()) - 1, RowPosition::Bottom);
    }
}

void ChatScreen::textViewDidBeginEditing(kit::TextView& /*textView*/) {
    inputViewFrame2 = inputView->frame();
    emojiKeyBtn->setBackgroundImageNamed("emojiKey");
}

bool ChatScreen::shouldChangeTextInRange(kit::TextView& textView, kit::Range /*range*/,
                                         const std::string& text) {
    const std::string combined = textView.text() + text;
    if (kit::Utf16::length(combined) <= textLimit) {
        return true;
    }
    textView.setText(kit::Utf16::prefix(combined, textLimit));
    return false;
}

void ChatScreen::alignButtonsWithText() {
    const double bottom = inputText->frame().maxY();
    senderButton->setFrame(withBottom(senderButton->frame(), bottom));
    emojiKeyBtn->setFrame(withBottom(emojiKeyBtn->frame(), bottom));
    picBtn->setFrame(withBottom(picBtn->frame(), bottom));
}

void ChatScreen::restButtons() {
    senderButton->setFrame(senderFrame);
    emojiKeyBtn->setFrame(emojiFrame);
    picBtn->setFrame(picBtnFrame);
}

void ChatScreen::textDidChanged() {
    kit::Rect frame = inputText->frame();
    const double contentHeight = inputText->contentHeight();
    if (contentHeight > frame.height() && lineNumber <= 1) {
        ++lineNumber;
        const double height = inputText->frame().height();
        inputView->setCenter({inputView->center().x, inputView->center().y - height / 5});
        kit::Rect grown = inputText->frame();
        grown.size.height = height + height / 5;
        inputText->setFrame(grown);
        centerHeight += grown.height() / 5;
        alignButtonsWithText();
    }
    const double fitted = inputText->contentHeight() + 5;
    frame.size.height = fitted;
    if (inputText->frame().height() > fitted) {
        --lineNumber;
        inputText->setFrame(frame);
        inputView->setCenter({inputView->center().x, inputView->center().y + fitted / 5});
        alignButtonsWithText();
        if (lineNumber == 1) {
            restButtons();
        }
        centerHeight -= fitted / 5;
    }
}

void ChatScreen::selectedFacialView(const std::string& text) {
    if (text == FacialView::deleteText) {
        deleteLastUnit();
    } else if (emojiStrlength + static_cast<std::int64_t>(kit::Utf16::length(text)) > emojiLimit) {
        return;
    } else {
        insertToken(text);
    }
    textDidChanged();
}

void ChatScreen::deleteLastUnit() {
    const std::string& text = inputText->text();
    const std::size_t length = kit::Utf16::length(text);
    if (length > 0) {
        // A character of two units goes whole rather than leaving half of it behind.
        inputText->setText(kit::Utf16::prefix(text, length - 1));
    }
    --emojiStrlength;
}

void ChatScreen::insertToken(const std::string& token) {
    emojiStrlength += static_cast<std::int64_t>(kit::Utf16::length(token));
    inputText->setText(inputText->text() + token);
}

// ---- Sending ----

void ChatScreen::doBtnSenderMessage() {
    functionFlag = 1;
    inputText->becomeFirstResponder();
    if (!inputText->text().empty()) {
        requestSendMessage();
        resetInputBar();
    }
}

void ChatScreen::requestSendMessage() {
    if (sendConnect) {
        sendConnect->cancelConnect();
    }
    unsentText_ = inputText->text();
    sendConnect = UseUrlConnect::initConnecWithRequestXml3(
        textCommand(unsentText_), std::nullopt, weakAs<UseUrlConnectDelegate>().lock(), sendConnectId);
    sendConnect->connect();
}

void ChatScreen::resetInputBar() {
    emojiStrlength = 0;
    inputText->setText("");
    inputText->setFrame(inputTextFrame);
    restButtons();
    inputView->setFrame(kit::Rect::make(inputViewFrame.minX(), chatTableView->frame().maxY(),
                                        inputViewFrame.width(), inputViewFrame2.height()));
    lineNumber = 0;
}

void ChatScreen::doPicBtn() {
    tapbackView();
    kit::ActionSheet::make("选取照片", weakAs<kit::ActionSheetDelegate>(), "取消", "",
                           {"拍照", "从相册中选取"})
        ->showInView();
}

void ChatScreen::clickedButtonAtIndex(kit::ActionSheet& /*sheet*/, int buttonIndex) {
    if (buttonIndex == cameraButton) {
        openPicker(kit::ImagePickerController::SourceType::Camera);
    } else if (buttonIndex == libraryButton) {
        openPicker(kit::ImagePickerController::SourceType::PhotoLibrary);
    }
}

void ChatScreen::openPicker(kit::ImagePickerController::SourceType source) {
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
    if (!upright) {
        kit::Log::line("the picker gave no picture");
        return;
    }
    picData = kit::JpegCodec::encode(*upright, jpegQuality);
    doSendPic();
}

void ChatScreen::imagePickerControllerDidCancel(kit::ImagePickerController& picker) {
    auto held = std::static_pointer_cast<kit::ImagePickerController>(picker.shared_from_this());
    picker.dismissViewController(true, [held] { held->delegate.reset(); });
}

void ChatScreen::doSendPic() {
    showLoad->setLoadState(false);
    auto upload = UrlPostImg::initWithImageData({std::string(picData.begin(), picData.end())});
    std::weak_ptr<ChatScreen> weakScreen = std::static_pointer_cast<ChatScreen>(shared_from_this());
    upload->urlPostChangeImg([weakScreen, command = pictureCommandMaker()](
                                 const std::optional<std::string>& fileNames, const ZQError& error) {
        auto screen = weakScreen.lock();
        if (error.code != 0 || !fileNames) {
            if (screen) {
                screen->showLoad->setLoadState(true);
            }
            return;
        }
        auto post = UrlPostImgePath::initWithPostUrl(command(*fileNames));
        if (!screen) {
            return;
        }
        post->urlPostImagePathToServer(kit::weakly(
            screen, [](ChatScreen& owner, const std::optional<std::string>&, const ZQError& result) {
                owner.showLoad->setLoadState(true);
                if (result.code == 0) {
                    owner.fetchNewestAfterSend();
                }
            }));
    });
}

void ChatScreen::NetWorkFinished(const kit::Value& result, const std::string& connectId) {
    if (connectId == sendConnectId) {
        ZQRtInfo rtInfo;
        ZQObjectReflectToCategory::getObjectData(rtInfo, result);
        if (!rtInfo.rt.isNil() && rtInfo.rt.intValue() == 0) {
            unsentText_.clear();
            fetchNewestAfterSend();
        } else {
            giveBackUnsentText("发送失败，请重试");
        }
    } else if (connectId == listConnectId) {
        listArrived(result);
    }
}

void ChatScreen::NetWorkTimeoutWithConnectId(const std::string& connectId) {
    if (connectId == sendConnectId) {
        giveBackUnsentText("网络不给力");
    } else if (connectId == listConnectId) {
        listFailed();
    }
}

// The text left the bar when it was sent; put it back before whatever was typed since.
void ChatScreen::giveBackUnsentText(const std::string& toast) {
    ZQShowMessage::showMessage(toast);
    inputText->setText(unsentText_ + inputText->text());
    unsentText_.clear();
    textDidChanged();
}

// ---- Rows ----

std::vector<std::shared_ptr<ZQPersonInfo>> ChatScreen::recordsOf(const kit::Value& list) {
    return ZQObjectReflectToCategory::getObjectData(std::make_shared<ZQPersonInfo>(), list);
}

void ChatScreen::getMessageParserResult(const std::shared_ptr<ZQPersonInfo>& record) {
    kit::Value& time = (*record).*timeField();
    if (time.isEmptyText()) {
        time = DateExtend::format(kit::RunLoop::main().now(), "yyyy-MM-ddHHmmss");
    }
    if (record->userMsg.isEmptyText()) {
        record->userMsg = "  ";
    }
    recordBeingAdded_ = record;
    const std::string text = record->userMsg.text();
    const std::int64_t type = record->type.intValue();
    if (record->userId.text() == userInfo->userId.text()) {
        userInfo->userHead = record->userLogo;
        if (type == 0) {
            sendMassage(text, time.text());
        } else if (type == 1) {
            sendPicMessage(text, time.text());
        }
    } else if (type == 0) {
        updateFriendMessage(text, time.text(), record->userLogo.text(), record->userName.text());
    } else if (type == 1) {
        updateFriendPicMessage(text, time.text(), record->userLogo.text(), record->userName.text());
    }
    recordBeingAdded_.reset();
}

void ChatScreen::sendMassage(const std::string& text, const std::string& time) {
    if (text.empty()) {
        return;
    }
    auto row =
        rowViews_->bubbleView(text, true, userInfo->userHead.text(), userInfo->userName.text(), std::nullopt);
    ++indexTag;
    addRows(time, std::move(row));
}

void ChatScreen::sendPicMessage(const std::string& text, const std::string& time) {
    if (!text.empty()) {
        addRows(time,
                rowViews_->pictureView(text, true, userInfo->userHead.text(), userInfo->userName.text()));
    }
}

void ChatScreen::updateFriendMessage(const std::string& text, const std::string& time,
                                     const std::string& head, const std::string& name) {
    if (text.empty()) {
        return;
    }
    auto row = rowViews_->bubbleView(text, false, head, name, friendHeadTag());
    ++indexTag;
    addRows(time, std::move(row));
}

void ChatScreen::updateFriendPicMessage(const std::string& text, const std::string& time,
                                        const std::string& head, const std::string& name) {
    if (!text.empty()) {
        addRows(time, rowViews_->pictureView(text, false, head, name));
    }
}

void ChatScreen::addRows(const std::string& time, std::shared_ptr<kit::View> rowView) {
    placeMessage({ChatRowEntry::Kind::Time, time, nullptr, recordBeingAdded_},
                 {ChatRowEntry::Kind::Message, "", std::move(rowView), recordBeingAdded_});
}

std::string ChatScreen::timeTextForRow(int row) const {
    const std::string& time = chatMessageArray[static_cast<std::size_t>(row)].text;
    if (row >= 2 &&
        ChatMessageText::isSameMinute(time, chatMessageArray[static_cast<std::size_t>(row - 2)].text)) {
        return "";
    }
    return time;
}

void ChatScreen::tapHeadImage(int headTag) {
    const std::string personId = personIdForHead(headTag);
    auto information = UrlInfomation::initWithPersonId();
    information->requestPersonInformation(personId);
    showLoad->setLoadState(false);
    information->netWorkGetInfomation(
        kit::weakly(this, [](ChatScreen& screen, const std::shared_ptr<ZQAllInformationInfo>& info) {
            screen.showLoad->setLoadState(true);
            if (info && info->rt.intValue() != 1) {
                screen.openPersonPage(info);
            }
        }));
}

int ChatScreen::numberOfRowsInSection(kit::TableView&, int /*section*/) {
    return static_cast<int>(chatMessageArray.size());
}

std::shared_ptr<kit::TableViewCell> ChatScreen::cellForRowAtIndexPath(kit::TableView& table,
                                                                      kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("cell");
    const auto& label = cell->textLabel();
    const auto subviews = cell->contentView()->subviews();
    for (const auto& subview : subviews) {
        if (subview != label) {
            subview->removeFromSuperview();
        }
    }
    const ChatRowEntry& entry = chatMessageArray[static_cast<std::size_t>(indexPath.row)];
    if (entry.isTime()) {
        label->setText(timeTextForRow(indexPath.row));
        label->textAlignment = kit::TextAlignment::Center;
    } else {
        cell->contentView()->addSubview(entry.rowView);
        label->setText("");
    }
    cell->selectionStyle = kit::TableViewCell::SelectionStyle::None;
    cell->backgroundColor = kit::Color::clear();
    return cell;
}

double ChatScreen::heightForRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    const ChatRowEntry& entry = chatMessageArray[static_cast<std::size_t>(indexPath.row)];
    if (entry.isTime()) {
        return timeRowHeight(indexPath.row);
    }
    return entry.rowView->frame().height() + messageRowMargin();
}

void ChatScreen::didSelectRowAtIndexPath(kit::TableView&, kit::IndexPath indexPath) {
    if (indexPath.row % 2 == 0) {
        return;
    }
    const auto& record = chatMessageArray[static_cast<std::size_t>(indexPath.row)].record;
    if (!record) {
        return;
    }
    if (restsInputOnRowTap(*record)) {
        tapbackView();
    }
    if (record->type.intValue() == 1) {
        showPhotos(*record);
    }
}

void ChatScreen::showPhotos(const ZQPersonInfo& record) {
    std::vector<kit::BrowsedPhoto> photos;
    const std::string urls = record.userMsg.text();
    std::size_t start = 0;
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
    if (&scroll == scrollView.get()) {
        pageControl->setCurrentPage(static_cast<int>(scroll.contentOffset().x / screenWidth()));
    }
}

void ChatScreen::scrollViewDidEndDecelerating(kit::ScrollView& scroll) {
    if (&scroll != chatTableView.get()) {
        return;
    }
    if (isTableAtBottom()) {
        tableReachedBottom();
    } else {
        tapbackView();
    }
}

bool ChatScreen::isTableAtBottom() const {
    return std::floor(chatTableView->contentOffset().y) ==
           std::floor(chatTableView->contentSize.height) - std::floor(chatTableView->frame().height());
}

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
    chatTableView->setContentOffset({0, std::clamp(y, 0.0, lowest)}, false);
}
