/*
 * Builds the reply bar in two forms, with and without the add-picture button, and moves drafts in
 * and out of it. Button presses are turned into small codes for the owner's block. The text view
 * gets a reference to the bar and later moves the bar and its buttons itself, so the frames set in
 * build are the resting position it returns to.
 */
#include "posts/ZQInPutView.h"

#include <utility>

#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "ui/ColorHex.h"

namespace {

constexpr double textTop = 10;
constexpr double textHeight = 35;
constexpr double fieldCornerRadius = 10;

}  // namespace

std::shared_ptr<ZQInPutView> ZQInPutView::initWithFrame(kit::Rect frame) {
    return make(frame, true);
}

std::shared_ptr<ZQInPutView> ZQInPutView::initWithFrameWithLeftButton(kit::Rect frame) {
    return make(frame, false);
}

std::shared_ptr<ZQInPutView> ZQInPutView::make(kit::Rect frame, bool withAddPicture) {
    auto bar = kit::View::make<ZQInPutView>(frame);
    // Runs after construction because the text view and the button actions need the finished bar
    // to refer to.
    bar->build(withAddPicture);
    return bar;
}

void ZQInPutView::build(bool withAddPicture) {
    using kit::Rect;
    const double width = kit::Screen::mainScreen().width();
    const kit::Color border = ColorHex::colorWithHexString(withAddPicture ? "ff5500" : "ff5152");
    backgroundColor = kit::Color::clear();

    auto bottom = kit::View::named("InputBottom", kit::View::make<kit::ImageView>(Rect::make(
                                                      -5, 0, frame().size.width + 10, frame().size.height)));
    bottom->setImageNamed("TopicBottomInput");
    addSubview(bottom);
    InputBottom = bottom.get();

    // Both forms end the text at the screen width less 80, so the send button lands in the same
    // place. On a screen 375 wide the text is 245 or 285 wide and ends at 295, and the button runs
    // from 305 to 367.
    const Rect textFrame = withAddPicture ? Rect::make(50, textTop, width - 130, textHeight)
                                          : Rect::make(10, textTop, width - 90, textHeight);
    auto placeholder = kit::View::named("placeholderView", kit::View::make<kit::TextView>(textFrame));
    placeholder->editable = false;
    placeholder->setText(placeholderText);
    placeholder->fontSize = 14;
    placeholder->textColor = ColorHex::colorWithHexString("9e9e9e");
    placeholder->cornerRadius = fieldCornerRadius;
    placeholder->borderWidth = 1;
    placeholder->borderColor = border;
    placeholder->clipsToBounds = true;
    addSubview(placeholder);
    placeholderView = placeholder.get();

    auto text = ZQIputTextView::initWithFrame(textFrame, *this);
    text->identifier = "inputText";
    text->borderWidth = 1;
    text->borderColor = border;
    // Clear, since the placeholder lies behind in the same frame and has to show through while the
    // text is empty.
    text->backgroundColor = kit::Color::clear();
    text->fontName = "Helvetica";
    text->fontSize = 15;
    text->textColor = ColorHex::colorWithHexString("444444");
    text->cornerRadius = fieldCornerRadius;
    text->clipsToBounds = true;
    addSubview(text);
    bringSubviewToFront(*text);
    inputText = text.get();

    const double buttonTop = textFrame.origin.y + (withAddPicture ? 2 : 3);
    kit::SceneBuilder scene(*this, *this);
    senderButton = scene.button("senderButton", Rect::make(textFrame.maxX() + 10, buttonTop, 62, 30), "发送",
                                "doInputViewBtn:", &ZQInPutView::buttonPressed);
    senderButton->setBackgroundImageNamed("TopicSend");
    senderButton->tag = senderTag;
    senderButton->titleFontName = "Helvetica";
    senderButton->titleFontSize = 13;
    // In the other form addPicButton stays null, which is why the text view tests it before each
    // use.
    if (withAddPicture) {
        addPicButton = scene.button("addPicButton", Rect::make(10, buttonTop, 30, 30), "",
                                    "doInputViewBtn:", &ZQInPutView::buttonPressed);
        addPicButton->setBackgroundImageNamed("TopicAddPic");
        addPicButton->tag = addPicTag;
    }
    // Has to come after both buttons are placed: it records their frames as the ones to restore
    // when the bar is lowered.
    inputText->setInputViewButtonFrame();
}

void ZQInPutView::answer(std::optional<Draft::Answered> answered) {
    answered_ = std::move(answered);
    // Reads the member, as the parameter has been moved from. Passing none brings back the
    // standard placeholder.
    placeholderView->setText(answered_ ? answered_->placeholder : placeholderText);
}

void ZQInPutView::takePictures(std::function<void()> redraw) {
    // A non-null pictures_ is what marks a bar that takes pictures. showDraft then calls the
    // redraw block without testing it, so the block given here must not be empty.
    pictures_ = std::make_shared<PickedPictures>();
    redrawPictures_ = std::move(redraw);
}

Draft ZQInPutView::shownDraft() const {
    Draft shown;
    shown.text = inputText->text();
    shown.answers = answered_;
    if (pictures_) {
        // The draft shares this picture object with the bar; later changes to it are seen by both.
        shown.pictures = pictures_;
    }
    return shown;
}

void ZQInPutView::showDraft(const Draft& draft) {
    // Goes through the text view's show, so that placeholder, border and length count follow the
    // restored text.
    inputText->show(draft.text);
    answer(draft.answers);
    if (pictures_) {
        pictures_ = draft.pictures;
        // Called after the exchange, so a redraw that reads pictures() gets the restored draft's
        // pictures.
        redrawPictures_();
    }
}

void ZQInPutView::buttonPressed(kit::Control& sender) {
    auto& button = static_cast<kit::Button&>(sender);
    if (&button == addPicButton) {
        // No second picture panel until editing begins again or the bar is lowered.
        button.enabled = false;
    }
    if (inPutViewBlock) {
        // The tags are consecutive: 10000 gives 0 for send, 10001 gives 1 for add picture.
        inPutViewBlock(button.tag - senderTag);
    }
}
