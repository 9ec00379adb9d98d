/*
 * Builds the views of chat messages: a text bubble with emoji pictures among its glyphs, or a
 * framed picture, each with a head and a name. layOut is the one place where text is measured and
 * wrapped. bubbleHeight runs it without drawing, to learn a row's height early, and
 * assembleMessageAtIndex runs it again to create the labels and pictures. Both must keep using it,
 * and the same added heights, or table rows and their views would no longer fit.
 */
#include "chat/ChatRowViews.h"

#include "chat/ChatMessageText.h"
#include "chat/FacialView.h"
#include "kit/ui/Label.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/TextMetrics.h"
#include "ui/ColorHex.h"

namespace {

constexpr double pictureRowWidth = 135;

std::string imageNameOf(const std::string& fileName) {
    const std::string suffix = ".png";
    // "smile.png" becomes "smile"; a name that is nothing but the suffix is left whole rather than
    // made empty.
    if (fileName.size() > suffix.size() && fileName.ends_with(suffix)) {
        return fileName.substr(0, fileName.size() - suffix.size());
    }
    return fileName;
}

void centerVertically(kit::View& view, double centerY) {
    view.setCenter({view.center().x, centerY});
}

}  // namespace

ChatRowViews::ChatRowViews(kit::Value dataDic, HeadTap onHeadTap)
    : dataDic_(std::move(dataDic)),
      onHeadTap_(std::move(onHeadTap)),
      ownPanel_(resizablePanel("MeTextPanel")),
      otherPanel_(resizablePanel("OtherTextPanel")) {}

// Made once and shared by every bubble: a room draws thousands.
std::shared_ptr<kit::Image> ChatRowViews::resizablePanel(const std::string& name) {
    auto panel = kit::Image::named(name);
    // A missing image leaves the panel null, and bubbles then get a null image.
    return panel ? panel->resizable({20, 40, 20, 40}) : nullptr;
}

// Swaps file name and token, giving the token-to-file shape that showEmoji looks up in dataDic_. A
// list that is no dictionary gives an empty one.
kit::Value ChatRowViews::reversedExpressionList() {
    kit::Value reversed{kit::Value::Dictionary{}};
    const kit::Value list = FacialView::expressionList();
    if (list.isDictionary()) {
        for (const auto& [fileName, token] : list.dictionary()) {
            reversed.set(token.text(), kit::Value(fileName));
        }
    }
    return reversed;
}

void ChatRowViews::showEmoji(kit::ImageView& picture, const std::string& token) const {
    const kit::Value& fileName = dataDic_[token];
    // An unknown token gets no image, yet its square stays blank in the line, because layOut has
    // already made room for it.
    if (!fileName.isNil()) {
        picture.setImageNamed(imageNameOf(fileName.text()));
    }
}

// Places the pieces from left to right and returns the width used and the top of the last line,
// not its bottom. A text of one line therefore has height 0, and callers add bubbleOverText to
// make room for the line itself. Empty text gives 0 by 0.
kit::Size ChatRowViews::layOut(const std::string& text, const Place& place) {
    const double maxWidth = kit::Screen::mainScreen().width() - 100;
    double x = 0;
    double y = 0;
    double width = 0;
    const auto wrapIfFull = [&] {
        // The test runs before a piece is placed, so the last piece of a line may pass the limit.
        // On a screen 320 wide the limit is 220: glyphs 12 wide put the 19th at 216 and end at
        // 228, and the 20th starts a new line and sets the width to 220.
        if (x >= maxWidth) {
            x = 0;
            y += lineHeight;
            width = maxWidth;
        }
    };
    const auto advanceWidth = [&] {
        // Once the width has reached the limit it stays, so a short last line does not narrow the
        // bubble.
        if (width < maxWidth) {
            width = x;
        }
    };
    for (const std::string& piece : ChatMessageText::getImageRange(text)) {
        if (ChatMessageText::isToken(piece)) {
            wrapIfFull();
            place(piece, true, kit::Rect::make(x - 3, y, emojiSize, emojiSize));
            x += emojiSize;
            advanceWidth();
            continue;
        }
        for (const std::string& glyph : ChatMessageText::glyphs(piece)) {
            wrapIfFull();
            const kit::Size size = kit::TextMetrics::sizeOfText(glyph, textFontSize, maxWidth);
            place(glyph, false, kit::Rect::make(x - 3, y, size.width, size.height));
            x += size.width;
            advanceWidth();
        }
    }
    return {width, y};
}

std::shared_ptr<kit::View> ChatRowViews::assembleMessageAtIndex(const std::string& text, bool /*own*/) const {
    auto content = kit::View::named("messageContent", kit::View::make<kit::View>());
    kit::SceneBuilder scene(*content, *content);
    // The callback receives frames relative to the content view, whose own frame can be set only
    // afterwards, when the size is known.
    const kit::Size size = layOut(text, [&](const std::string& piece, bool token, kit::Rect frame) {
        if (token) {
            showEmoji(*scene.add<kit::ImageView>("emoji", frame), piece);
            return;
        }
        kit::Label* label = scene.label({}, frame, piece);
        label->fontName = "Helvetica";
        label->fontSize = textFontSize;
        label->textColor = kit::Color::black();
        label->backgroundColor = kit::Color::clear();
    });
    content->setFrame(kit::Rect::make(0, 1, size.width, size.height));
    return content;
}

double ChatRowViews::bubbleHeight(const std::string& text) {
    // Must equal the row height that bubbleView sets: content height plus bubbleOverText for the
    // bubble, plus rowOverBubble for the row.
    return layOut(text, [](const std::string&, bool, kit::Rect) {}).height + bubbleOverText + rowOverBubble;
}

std::shared_ptr<kit::ImageView> ChatRowViews::headView(kit::Rect frame, const std::string& url) {
    auto head = kit::View::named("userHead", kit::View::make<kit::ImageView>(frame));
    head->cornerRadius = frame.height() / 10;
    head->clipsToBounds = true;
    head->setImageWithURL(url, kit::Image::named("CreatHead"));
    return head;
}

std::shared_ptr<kit::View> ChatRowViews::nameLabel(kit::Rect frame, const std::string& name, bool own) {
    auto label = kit::View::named("userName", kit::View::make<kit::Label>(frame));
    label->setText(name);
    label->textColor = ColorHex::colorWithHexString("808080");
    label->fontSize = 10;
    label->textAlignment = own ? kit::TextAlignment::Right : kit::TextAlignment::Left;
    return label;
}

std::shared_ptr<kit::View> ChatRowViews::bubbleView(const std::string& text, bool own,
                                                    const std::string& headUrl, const std::string& name,
                                                    std::optional<int> headTag) const {
    auto content = assembleMessageAtIndex(text, own);
    const kit::Size c = content->frame().size;
    auto bubble = kit::View::named("bubble", kit::View::make<kit::ImageView>());
    bubble->setImage(own ? ownPanel_ : otherPanel_);
    auto row = kit::View::named("rowView", kit::View::make<kit::View>());
    row->backgroundColor = kit::Color::clear();
    std::shared_ptr<kit::ImageView> head;
    std::shared_ptr<kit::View> label;
    if (own) {
        content->setFrame(kit::Rect::make(5, 7, c.width, c.height));
        bubble->setFrame(kit::Rect::make(-5, 12, c.width + 25, c.height + bubbleOverText));
        const kit::Size b = bubble->frame().size;
        // On a screen 320 wide, a text 100 wide gives a bubble 125 wide and a row starting at 150.
        // The bubble then spans 145 to 270 and the head starts at 275. The width cancels out, so
        // own heads line up at 45 from the right edge whatever the text.
        row->setFrame(kit::Rect::make(kit::Screen::mainScreen().width() - 45 - b.width, 0, b.width + 50,
                                      b.height + rowOverBubble));
        head = headView(kit::Rect::make(b.width, 0, headSize, headSize), headUrl);
        label = nameLabel(kit::Rect::make(-105, 0, b.width + 100, 10), name, true);
    } else {
        content->setFrame(kit::Rect::make(60, 7, c.width, c.height));
        // A friend's row starts at the left edge, so its positions are fixed: head at 7, bubble at
        // 52 and text 8 further in. Only the widths depend on the text.
        bubble->setFrame(kit::Rect::make(52, 12, c.width + 20, c.height + bubbleOverText));
        const kit::Size b = bubble->frame().size;
        row->setFrame(kit::Rect::make(0, 0, b.width + 30, b.height + rowOverBubble));
        head = headView(kit::Rect::make(7, 0, headSize, headSize), headUrl);
        label = nameLabel(kit::Rect::make(52, 0, b.width + 100, 10), name, false);
    }
    // rowsFor gives no tag for the user's own messages, so their heads take no taps. The handler
    // copies the callback and the tag and does not need this object later.
    if (headTag) {
        head->tag = *headTag;
        head->userInteractionEnabled = true;
        head->addGestureRecognizer(kit::TapGestureRecognizer::make(
            "tapHeadImage:", [tap = onHeadTap_, tag = *headTag](kit::TapGestureRecognizer&) {
                if (tap) {
                    tap(tag);
                }
            }));
    }
    const double rowCenterY = row->frame().size.height / 2;
    // This replaces the vertical positions given above; their x and sizes remain. In a row 60 high
    // the bubble is centred at 30 and the text at 20, higher because the content's height leaves
    // out its last line.
    centerVertically(*bubble, rowCenterY);
    centerVertically(*content, rowCenterY - 10);
    // The bubble goes in before the content, since later subviews are drawn on top and the panel
    // would otherwise cover the text.
    row->addSubview(bubble);
    row->addSubview(head);
    row->addSubview(content);
    row->addSubview(label);
    return row;
}

std::shared_ptr<kit::View> ChatRowViews::pictureView(const std::string& text, bool own,
                                                     const std::string& headUrl,
                                                     const std::string& name) const {
    const double screenWidth = kit::Screen::mainScreen().width();
    auto row = kit::View::named(
        "rowView", kit::View::make<kit::View>(kit::Rect::make(own ? screenWidth - pictureRowWidth : 0, 0,
                                                              pictureRowWidth, pictureRowHeight)));
    row->backgroundColor = kit::Color::clear();
    auto picture = kit::View::named("messagePicture",
                                    kit::View::make<kit::ImageView>(own ? kit::Rect::make(0, 15, 80, 100)
                                                                        : kit::Rect::make(55, 15, 80, 100)));
    picture->borderWidth = own ? 2 : 1;
    picture->borderColor = own ? kit::Color::rgba(1, 0, 0) : kit::Color::rgba(0, 0, 1);
    picture->cornerRadius = 10;
    picture->clipsToBounds = true;
    // For a picture message the text is the picture's address. The frame has a fixed size, so the
    // row's height does not depend on the image that loads.
    picture->setImageWithURL(text, kit::Image::named("BigLoad"));
    row->addSubview(
        headView(own ? kit::Rect::make(90, 0, headSize, headSize) : kit::Rect::make(5, 0, headSize, headSize),
                 headUrl));
    row->addSubview(picture);
    row->addSubview(own ? nameLabel(kit::Rect::make(0, 0, 85, 10), name, true)
                        : nameLabel(kit::Rect::make(50, 0, 80, 10), name, false));
    return row;
}
