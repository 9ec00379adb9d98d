/*
 * Builds the bar and its emoji panel from fixed frames, then moves them by arithmetic on frames.
 * The frames taken while building are the rest position, and the table's frame is taken first. The
 * keyboard notifications set keyHeight and boolKey, from which the bar is raised and the table
 * shortened; the emoji button then trades the keyboard for the panel. Changed text and chosen
 * emoji meet in textDidChanged, which grows or shrinks the text view a step at a time and keeps
 * lineNumber and centerHeight in step with it. tapbackView returns everything to rest, while
 * resetInputBar clears the text and leaves the table where it is.
 */
#include "chat/ChatInputBar.h"

#include "chat/FacialView.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "ui/ColorHex.h"

namespace {

constexpr double emojiKeySize = 33;

// Moves the frame so that its lower edge lies at `bottom`; its height, x and width stay.
kit::Rect withBottom(kit::Rect frame, double bottom) {
    frame.origin.y = bottom - frame.size.height;
    return frame;
}

std::shared_ptr<kit::Button> barButton(kit::SceneBuilder<ChatInputBar>& bar, std::string name,
                                       kit::Rect frame, const std::string& image) {
    kit::Button* button = bar.add<kit::Button>(std::move(name), frame);
    button->setBackgroundImageNamed(image);
    return bar.shared(button);
}

}  // namespace

// Building waits until a shared_ptr holds the object, because creatButtomView hands out
// weak_from_this(), which would be empty inside the constructor. The table must already have its
// resting frame here: later heights are computed from this copy.
std::shared_ptr<ChatInputBar> ChatInputBar::make(kit::View& screenView, std::shared_ptr<kit::TableView> table,
                                                 std::weak_ptr<kit::ScrollViewDelegate> panelScrolling,
                                                 Owner owner) {
    std::shared_ptr<ChatInputBar> bar(new ChatInputBar(std::move(owner)));
    bar->chatTableView = std::move(table);
    bar->chatTableFrame = bar->chatTableView->frame();
    bar->creatButtomView(screenView, std::move(panelScrolling));
    return bar;
}

// The cast drops the fraction, so on a screen 320 wide an offset of 300 is still page 0 and 320 is
// page 1.
void ChatInputBar::panelScrolled(const kit::ScrollView& panel) {
    pageControl->setCurrentPage(
        static_cast<int>(panel.contentOffset().x / kit::Screen::mainScreen().width()));
}

void ChatInputBar::creatButtomView(kit::View& screenView,
                                   std::weak_ptr<kit::ScrollViewDelegate> panelScrolling) {
    const double width = kit::Screen::mainScreen().width();
    const double height = kit::Screen::mainScreen().height();
    // The bar joins the screen before the emoji panel: the bar hangs 200 points down, and the
    // panel, shown under its top, stands in front of that part so that a finger reaches the keys.
    inputView = kit::View::named(
        "inputView", kit::View::make<kit::View>(kit::Rect::make(0, height - barRestHeight, width, 200)));
    inputView->backgroundColor = kit::Color::clear();
    kit::SceneBuilder bar(*this, *inputView);
    bar.add<kit::ImageView>({}, kit::Rect::make(0, 0, width, 200))->setImageNamed("TopicBottomInput");

    // The margins leave room for the buttons: on a width of 320 the text view runs from 90 to 240
    // and the send button from 250 to 312.
    inputText = bar.shared(bar.add<kit::TextView>("inputText", kit::Rect::make(90, 10, width - 170, 35)));
    inputText->fontSize = 15;
    inputText->cornerRadius = 10;
    inputText->borderWidth = 1;
    inputText->borderColor = ColorHex::colorWithHexString("ff5500");
    inputText->clipsToBounds = true;
    inputText->delegate = weak_from_this();

    senderButton = barButton(bar, "senderButton", kit::Rect::make(inputText->frame().maxX() + 10, 13, 62, 30),
                             "TopicSend");
    senderButton->cornerRadius = 5;
    senderButton->clipsToBounds = true;
    senderButton->setTitle("发送");
    senderButton->titleFontSize = 15;
    // The callback is copied into the target and called without a check, so the owner must supply
    // `send`, and likewise `pickPicture`; `beganEditing` and `raised` may be left empty.
    senderButton->addTarget("doBtnSenderMessage:", [send = owner_.send](kit::Control&) { send(); });
    emojiKeyBtn = barButton(bar, "emojiKeyBtn", kit::Rect::make(10, 13, 30, 30), "keyBord");
    bar.wire(*emojiKeyBtn, "doEmojiBtn", &ChatInputBar::doEmojiBtn);
    picBtn = barButton(bar, "picBtn", kit::Rect::make(50, 13, 30, 30), "TopicAddPic");
    picBtn->addTarget("doPicBtn", [pick = owner_.pickPicture](kit::Control&) { pick(); });
    // Saved once all controls are placed and before anything moves. On a screen 568 high the bar
    // rests with its top at 513, so 55 of its 200 points show.
    inputViewFrame = inputView->frame();
    inputTextFrame = inputText->frame();
    senderFrame = senderButton->frame();
    emojiFrame = emojiKeyBtn->frame();
    picBtnFrame = picBtn->frame();

    screenView.addSubview(inputView);
    kit::SceneBuilder screen(*this, screenView);
    // Starts just below the screen's lower edge, out of sight until emojiScrollAminition brings it
    // up.
    scrollView = screen.shared(
        screen.add<kit::ScrollView>("scrollView", kit::Rect::make(0, height, width, panelHeight)));
    scrollView->pagingEnabled = true;
    scrollView->showsHorizontalScrollIndicator = false;
    scrollView->showsVerticalScrollIndicator = false;
    scrollView->contentSize = {FacialView::pageCount * width, panelHeight};
    scrollView->scrollDelegate = std::move(panelScrolling);
    // The panel's patterned background, across all its pages.
    screen.in(*scrollView)
        .add<kit::ImageView>({}, kit::Rect::make(0, 0, FacialView::pageCount * width, panelHeight))
        ->setImageNamed("facesBack");

    // Stands on the screen's view rather than in the panel, so it neither scrolls with the pages
    // nor rises with the panel; it is shown and hidden separately.
    pageControl = screen.shared(screen.add<kit::PageControl>(
        "pageControl", kit::Rect::make((width - 150) / 2, height - 30, 150, 30)));
    pageControl->numberOfPages = FacialView::pageCount;
    pageControl->setCurrentPage(0);
    pageControl->pageIndicatorTintColor = kit::Color::rgba(195 / 255.0, 179 / 255.0, 163 / 255.0);
    pageControl->currentPageIndicatorTintColor = kit::Color::rgba(132 / 255.0, 104 / 255.0, 77 / 255.0);
    pageControl->backgroundColor = kit::Color::clear();
    pageControl->hidden = true;
    screen.wire(*pageControl, "changePage:", &ChatInputBar::changePage);
    setUpEmojiView();
}

// Lays one FacialView per page side by side, each a screen wide. They get the bar as a weak
// pointer, since the bar owns the panel that holds them and a strong one would close a cycle.
void ChatInputBar::setUpEmojiView() {
    const double width = kit::Screen::mainScreen().width();
    kit::SceneBuilder panel(*this, *scrollView);
    for (int page = 0; page < FacialView::pageCount; ++page) {
        auto* facial = panel.add<FacialView>("facialView" + std::to_string(page),
                                             kit::Rect::make(page * width, 15, width, 170));
        facial->backgroundColor = kit::Color::clear();
        facial->loadFacialView(page, {emojiKeySize, emojiKeySize});
        facial->delegate = weak_from_this();
    }
}

// The reverse of panelScrolled: page 2 on a width of 320 gives an offset of 640.
void ChatInputBar::changePage() {
    scrollView->setContentOffset({pageControl->currentPage() * kit::Screen::mainScreen().width(), 0}, false);
}

// With the keyboard up, the panel takes its place; otherwise the keyboard is called, and
// keyboardWillShow raises the bar. The panel goes first because its arithmetic starts from the
// bar's place above the keyboard.
void ChatInputBar::doEmojiBtn() {
    if (boolKey) {
        emojiScrollAminition();
        inputText->resignFirstResponder();
        emojiKeyBtn->setBackgroundImageNamed("keyBord");
    } else {
        inputText->becomeFirstResponder();
    }
}

// Expects the bar and table to stand where the keyboard put them, and shifts them by the
// difference in height: with a keyboard of 216 and the panel's 180, the bar drops 36 points and
// the table gains 36. The shift is relative, so a second call in a row would add it again.
void ChatInputBar::emojiScrollAminition() {
    kit::View::animate(0.4, [this] {
        kit::Rect panel = scrollView->frame();
        panel.origin.y = kit::Screen::mainScreen().height() - panelHeight;
        scrollView->setFrame(panel);
    });
    pageControl->hidden = false;
    inputView->setCenter({inputView->center().x, inputView->center().y + keyHeight - panelHeight});
    const kit::Rect table = chatTableView->frame();
    chatTableView->setFrame(kit::Rect::make(0, chatTableFrame.minY(), kit::Screen::mainScreen().width(),
                                            table.height() + keyHeight - panelHeight));
    boolKey = false;
}

// Undoes the growth steps as well as the raise, so both counters go to zero along with the saved
// frames. The text and emojiStrlength are kept.
void ChatInputBar::tapbackView() {
    lineNumber = 0;
    centerHeight = 0;
    kit::View::animate(0.2, [this] {
        restButtons();
        inputView->setFrame(inputViewFrame);
        inputText->setFrame(inputTextFrame);
        chatTableView->setFrame(kit::Rect::make(0, chatTableFrame.minY(), kit::Screen::mainScreen().width(),
                                                chatTableFrame.height()));
        kit::Rect panel = scrollView->frame();
        panel.origin.y = kit::Screen::mainScreen().height() + panelHeight;
        scrollView->setFrame(panel);
        inputText->resignFirstResponder();
    });
    boolKey = false;
    emojiKeyBtn->setBackgroundImageNamed("keyBord");
    pageControl->hidden = true;
}

// Both fields must be set before the move, because autoMovekeyBoard tests them.
void ChatInputBar::keyboardWillShow(const kit::Notification& notification) {
    keyHeight = kit::Keyboard::endFrameOf(notification.userInfo).height();
    boolKey = true;
    autoMovekeyBoard(keyHeight);
}

// Leaves the bar where it is, since the keyboard also hides when the panel replaces it; lowering
// the bar is left to tapbackView.
void ChatInputBar::keyboardWillHide(const kit::Notification& /*notification*/) {
    boolKey = false;
}

// Works from the resting frames, not the current ones, so repeated notifications or a changed
// keyboard height do not add up. With a resting top of 513, a keyboard of 216 and no growth, the
// bar's top goes to 297.
void ChatInputBar::autoMovekeyBoard(double keyboardHeight) {
    if (!boolKey || keyHeight < minimumKeyboardHeight) {
        return;
    }
    const double width = kit::Screen::mainScreen().width();
    inputView->setFrame(kit::Rect::make(0, inputViewFrame.minY() - keyboardHeight - centerHeight, width,
                                        inputViewFrame.height()));
    chatTableView->setFrame(
        kit::Rect::make(0, chatTableFrame.minY(), width, chatTableFrame.height() - keyboardHeight));
    // For a text of up to nine units the bar's top is set to the table's lower edge instead,
    // leaving centerHeight out.
    if (kit::Utf16::length(inputText->text()) <= 9) {
        kit::Rect bar = inputView->frame();
        bar.origin.y = chatTableView->frame().maxY();
        inputView->setFrame(bar);
    }
    if (owner_.raised) {
        owner_.raised();
    }
}

// Of this frame only the height is used later, by resetInputBar, which therefore relies on editing
// having begun once.
void ChatInputBar::textViewDidBeginEditing(kit::TextView& /*textView*/) {
    inputViewFrame2 = inputView->frame();
    emojiKeyBtn->setBackgroundImageNamed("emojiKey");
    if (owner_.beganEditing) {
        owner_.beganEditing();
    }
}

// Counts the whole present text plus the new one, whatever the range. With 195 units present and
// 10 arriving, the text is set to its first 200 here, and false keeps the text view from inserting
// the ten again. A deletion brings an empty string and so adds nothing to the count.
bool ChatInputBar::shouldChangeTextInRange(kit::TextView& textView, kit::Range /*range*/,
                                           const std::string& text) {
    const std::string combined = textView.text() + text;
    if (kit::Utf16::length(combined) <= textLimit) {
        return true;
    }
    textView.setText(kit::Utf16::prefix(combined, textLimit));
    return false;
}

void ChatInputBar::alignButtonsWithText() {
    const double bottom = inputText->frame().maxY();
    senderButton->setFrame(withBottom(senderButton->frame(), bottom));
    emojiKeyBtn->setFrame(withBottom(emojiKeyBtn->frame(), bottom));
    picBtn->setFrame(withBottom(picBtn->frame(), bottom));
}

// Aligning is not enough to come back to rest: the buttons' lower edges rest at 43, the text
// view's at 45.
void ChatInputBar::restButtons() {
    senderButton->setFrame(senderFrame);
    emojiKeyBtn->setFrame(emojiFrame);
    picBtn->setFrame(picBtnFrame);
}

void ChatInputBar::textDidChanged() {
    kit::Rect frame = inputText->frame();
    const double contentHeight = inputText->contentHeight();
    // At most one step per call and two in all. From a height of 35 the text view grows by 7 to 42
    // while the bar rises by 7, so the text's lower edge stays put on the screen.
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
    // `frame` was copied before any growth; its height is replaced here, so it supplies only
    // origin and width. For a text view of 42 and content of 30, fitted is 35 and the bar drops 35
    // / 5 = 7, the amount it rose when growing from 35.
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

// A token that would pass emojiLimit is dropped whole: at 78 units, one of 4 makes 82 and is
// ignored. Nothing has changed then, so the resize is skipped too.
void ChatInputBar::selectedFacialView(const std::string& text) {
    if (text == FacialView::deleteText) {
        deleteLastUnit();
    } else if (emojiStrlength + static_cast<std::int64_t>(kit::Utf16::length(text)) > emojiLimit) {
        return;
    } else {
        insertToken(text);
    }
    textDidChanged();
}

// Works by units, not by tokens: a token of four single-unit characters takes four presses.
void ChatInputBar::deleteLastUnit() {
    const std::string& text = inputText->text();
    const std::size_t length = kit::Utf16::length(text);
    if (length > 0) {
        // A character of two units goes whole rather than leaving half of it behind.
        inputText->setText(kit::Utf16::prefix(text, length - 1));
    }
    --emojiStrlength;
}

// Appends at the end of the text, wherever the cursor is. Only tokens add to emojiStrlength; typed
// text does not.
void ChatInputBar::insertToken(const std::string& token) {
    emojiStrlength += static_cast<std::int64_t>(kit::Utf16::length(token));
    inputText->setText(inputText->text() + token);
}

// Places the bar at the table's present lower edge rather than at rest, so it stays above a
// keyboard or panel that is still up.
void ChatInputBar::resetInputBar() {
    emojiStrlength = 0;
    inputText->setText("");
    inputText->setFrame(inputTextFrame);
    restButtons();
    inputView->setFrame(kit::Rect::make(inputViewFrame.minX(), chatTableView->frame().maxY(),
                                        inputViewFrame.width(), inputViewFrame2.height()));
    lineNumber = 0;
}

Draft ChatInputBar::shownDraft() const {
    Draft shown;
    shown.text = inputText->text();
    return shown;
}

// A draft already in the bar is left alone; calling textDidChanged again could take a further
// growth step for the same text.
void ChatInputBar::showDraft(const Draft& draft) {
    if (draft.text != inputText->text()) {
        inputText->setText(draft.text);
        textDidChanged();
    }
}
