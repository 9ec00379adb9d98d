/*
 * Runs the bar's text field: it limits the length, switches the placeholder, and grows or shrinks
 * the field while moving the bar to match. Edits pass shouldChange and then didChange, whose count
 * decides whether the next insertion is let in. Size changes follow the text notification, and the
 * keyboard notification lifts the bar. Both work from resting frames recorded by initWithFrame and
 * setInputViewButtonFrame, which hiddenInputTextView puts back.
 */
#include "posts/ZQIputTextView.h"

#include <algorithm>

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "posts/ZQInPutView.h"
#include "ui/ColorHex.h"
#include "ui/ComposeCount.h"
#include "ui/DeleteKey.h"

namespace {

constexpr double growthFraction = 5;
constexpr double shrinkSlack = 3;
constexpr double lowerSeconds = 0.2;

}  // namespace

std::shared_ptr<ZQIputTextView> ZQIputTextView::initWithFrame(kit::Rect frame, ZQInPutView& superView) {
    auto text = kit::View::make<ZQIputTextView>(frame);
    // A plain pointer to the bar, which holds this view as a subview; nearly every method here
    // goes through it without a test.
    text->putView = &superView;
    text->lineNumber = 0;
    text->centerHeight = 0;
    text->inputViewFrame = superView.frame();
    text->inputTextFrame = frame;
    text->playInputFrame = superView.frame();
    text->canedit = true;
    return text;
}

void ZQIputTextView::setInputViewButtonFrame() {
    senderFrame = putView->senderButton ? putView->senderButton->frame() : kit::Rect();
    emojiFrame = putView->addPicButton ? putView->addPicButton->frame() : kit::Rect();
}

void ZQIputTextView::addObserVerNotifiCation() {
    // Removing first keeps a second call from registering everything twice, which would make one
    // edit grow the field by two steps.
    removeObserVerNotifiCation();
    auto& center = kit::NotificationCenter::defaultCenter();
    std::shared_ptr<kit::View> owner = shared_from_this();
    // Limited to this view's own notifications; the two keyboard observers below are not tied to
    // an object.
    center.addObserver(
        owner, textDidChangeNotification, [this](const kit::Notification&) { textDidChange(); },
        notificationObject());
    center.addObserver(owner, kit::Keyboard::willShowNotification,
                       [this](const kit::Notification& notification) { keyboardWillShow(notification); });
    // Only the flag changes here; the bar itself is brought down by hiddenInputTextView.
    center.addObserver(owner, kit::Keyboard::willHideNotification,
                       [this](const kit::Notification&) { boolKey = false; });
}

void ZQIputTextView::removeObserVerNotifiCation() {
    // The observers were registered with a kit::View as owner, so the same base pointer is used to
    // find them.
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<const kit::View*>(this));
}

std::int64_t ZQIputTextView::quanquanCountWord(const std::string& text) {
    // When the text has to be cut, the callback puts the shortened text back into the view.
    return ComposeCount::of(text, maxCount, [this](const std::string& cut) { setText(cut); });
}

// Editing.

bool ZQIputTextView::shouldChange(kit::Range range, const std::string& replacement) {
    // These edits pass even when canedit is false, so a full text can still be shortened. Other
    // edits, such as typing a letter at the cursor, depend on the last count.
    if (range.length == 1 || replacement == "\n" ||
        DeleteKey::removesOneCharacter(text(), range, replacement)) {
        return true;
    }
    if (replacement.empty() && range.location == 0 && range.length == 0) {
        showPlaceholder(true);
    }
    return canedit;
}

void ZQIputTextView::didChange() {
    const bool empty = text().empty();
    showPlaceholder(empty);
    borderColor = empty ? kit::Color::clear() : ColorHex::colorWithHexString("ff5152");
    backgroundColor = empty ? kit::Color::clear() : kit::Color::white();
    // An input method still composing is not counted until it commits.
    const std::int64_t count = hasMarkedText() ? 0 : quanquanCountWord(text());
    // Read by shouldChange at the next edit. During composition the count is 0, so the input
    // method is not blocked halfway through a word.
    canedit = count < maxCount;
    kit::TextView::didChange();
}

void ZQIputTextView::show(const std::string& shown) {
    setText(shown);
    didChange();
}

void ZQIputTextView::didBeginEditing() {
    boolEdit = true;
    if (putView->addPicButton) {
        putView->addPicButton->enabled = true;
    }
    if (zqInPutViewBlock) {
        zqInPutViewBlock();
    }
    kit::TextView::didBeginEditing();
}

void ZQIputTextView::didEndEditing() {
    boolEdit = false;
    kit::TextView::didEndEditing();
}

void ZQIputTextView::showPlaceholder(bool shown) {
    putView->placeholderView->hidden = !shown;
}

// Growth.

void ZQIputTextView::textDidChange() {
    // Growing comes first, so a step that overshoots is trimmed in the same pass: a field 35 high
    // with content of 36 grows to 42 and is cut to 39.
    grow();
    shrink();
}

void ZQIputTextView::grow() {
    const double height = frame().size.height;
    // At most one step per call, and none once maxGrowthSteps have been taken; longer text then
    // stays within the same frame.
    if (height >= contentHeight() || lineNumber > maxGrowthSteps - 1) {
        return;
    }
    ++lineNumber;
    // The bar rises by what the text gains, so the text's lower edge keeps its place on screen.
    // From 35 high the step is 7: the edge moves from 45 to 52 inside the bar while the bar goes
    // up 7.
    moveBar(-height / growthFraction);
    frame1 = frame();
    frame1.size.height = height + height / growthFraction;
    setTextFrames(frame1);
    centerHeight += frame1.size.height / growthFraction;
    alignButtonsWithText();
}

void ZQIputTextView::shrink() {
    // The slack leaves the field slightly taller than its content, so grow does not start again on
    // the same text.
    const double fitted = contentHeight() + shrinkSlack;
    if (frame().size.height <= fitted) {
        return;
    }
    --lineNumber;
    frame1 = frame();
    frame1.size.height = fitted;
    setTextFrames(frame1);
    moveBar(fitted / growthFraction);
    alignButtonsWithText();
    // Reaching step 1 on the way down counts as being back at rest. The recorded frames are
    // restored outright, with the bar at playInputFrame, which is its place above the keyboard
    // once that has lifted it.
    if (lineNumber == 1) {
        if (putView->senderButton) {
            putView->senderButton->setFrame(senderFrame);
        }
        if (putView->addPicButton) {
            putView->addPicButton->setFrame(emojiFrame);
        }
        setTextFrames(inputTextFrame);
        putView->setFrame(playInputFrame);
        lineNumber = 0;
    }
    centerHeight -= fitted / growthFraction;
}

void ZQIputTextView::setTextFrames(const kit::Rect& textFrame) {
    setFrame(textFrame);
    // The placeholder shows through the clear text view, so the two must share one frame.
    putView->placeholderView->setFrame(textFrame);
}

void ZQIputTextView::moveBar(double dy) {
    kit::Point center = putView->center();
    center.y += dy;
    putView->setCenter(center);
}

void ZQIputTextView::alignButtonsWithText() {
    const double bottom = frame().maxY();
    for (kit::Button* button : {putView->senderButton, putView->addPicButton}) {
        if (button) {
            kit::Rect buttonFrame = button->frame();
            // Keeps the buttons level with the last line: a text from 10 to 52 puts a button 30
            // high at 22.
            buttonFrame.origin.y = bottom - buttonFrame.size.height;
            button->setFrame(buttonFrame);
        }
    }
}

// The keyboard and lowering.

void ZQIputTextView::keyboardWillShow(const kit::Notification& notification) {
    keyHeight = kit::Keyboard::endFrameOf(notification.userInfo).size.height;
    boolKey = true;
    // A keyboard below this height is recorded but does not move the bar.
    if (keyHeight < liftingKeyboardHeight) {
        return;
    }
    // Computed from the resting frame, not the current one, so repeated notifications do not add
    // up. With a resting top of 600, a keyboard of 250 and no growth, the bar's top goes to 350.
    playInputFrame = kit::Rect::make(0, inputViewFrame.origin.y - keyHeight - centerHeight,
                                     kit::Screen::mainScreen().width(), inputViewFrame.size.height);
    putView->setFrame(playInputFrame);
}

void ZQIputTextView::hiddenInputTextView() {
    lineNumber = 0;
    centerHeight = 0;
    ZQInPutView* bar = putView;
    // The animation block works on copies of the resting frames, so it does not depend on the
    // fields when it runs.
    const kit::Rect text = inputTextFrame;
    const kit::Rect barFrame = inputViewFrame;
    const kit::Rect sender = senderFrame;
    const kit::Rect emoji = emojiFrame;
    kit::View::animate(lowerSeconds, [this, bar, text, barFrame, sender, emoji] {
        if (bar->senderButton) {
            bar->senderButton->setFrame(sender);
        }
        if (bar->addPicButton) {
            bar->addPicButton->setFrame(emoji);
        }
        bar->setFrame(barFrame);
        setTextFrames(text);
    });
    boolKey = false;
    if (bar->addPicButton) {
        bar->addPicButton->enabled = true;
    }
}
