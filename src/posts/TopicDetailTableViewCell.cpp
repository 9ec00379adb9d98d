/*
 * Builds a post's row in code, fills it from a ZQNoteInfo and works out the height it needs.
 * Configuring sets the labels, measures the text and the preview, and hides the preview or the
 * picture strip when there is nothing for it; only then does it set the frame and place the
 * outlets. Layout reads those stored measures and hidden flags, not the post, so it fits whatever
 * was configured last. Taps on the head and the two buttons go to blocks the owner may set.
 */
#include "posts/TopicDetailTableViewCell.h"

#include <algorithm>

#include "kit/foundation/Weakly.h"
#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Utf16.h"
#include "posts/NoteTextMeasure.h"
#include "ui/ColorHex.h"
#include "ui/NibOutlet.h"

namespace {

constexpr double textFontSize = 16;
constexpr double textLineSpacing = 5;
constexpr double floatSeconds = 0.3;
// A `pics` text this short names no picture.
constexpr std::size_t picturesMinLength = 4;
constexpr double headSide = 40;
constexpr double cellBarHeight = 30;

// Multiplied as float and widened afterwards, so the result carries float rounding; at a scale of
// 1, 104 stays 104.
double scaled(double points) {
    const float s = static_cast<float>(kit::Screen::mainScreen().layoutScale());
    return static_cast<double>(static_cast<float>(points) * s);
}

}  // namespace

void TopicDetailTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &TopicDetailTableViewCell::nibLayout);
}

// The frames given while building are only starting values: layoutSubviews places the outlets anew
// from the screen's width. Fonts, colours and the tap recognizer are set here once and stay for
// every post the cell shows.
std::shared_ptr<kit::View> TopicDetailTableViewCell::nibLayout() {
    auto cell = kit::View::make<TopicDetailTableViewCell>(Style::Default, nibName);
    cell->setFrame(kit::Rect::make(0, 0, 375, 200));
    cell->selectionStyle = SelectionStyle::None;
    cell->backgroundColor = kit::Color::clear();
    cell->addOutlets();
    // Added after the outlets, so the buttons lie above the icon and counts they cover.
    cell->addButtons();
    return cell;
}

void TopicDetailTableViewCell::addOutlets() {
    using kit::Rect;
    kit::View& content = *contentView();
    backView_ = addNibOutlet<kit::View>(content, "backView", Rect::make(0, 0, 375, 200));
    backView_->backgroundColor = kit::Color::white();
    noteImg = addNibOutlet<kit::ImageView>(content, "noteImg", Rect::make(10, 0, headSide, headSide));
    // Half of 40 gives a radius of 20, a full circle; clipsToBounds cuts the picture to it.
    noteImg->cornerRadius = headSide / 2;
    noteImg->clipsToBounds = true;
    noteImg->userInteractionEnabled = true;
    noteImg->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "tapHead:", kit::weakly(this, [](TopicDetailTableViewCell& cell, kit::TapGestureRecognizer&) {
            cell.tapHead();
        })));
    noteName = addNibOutlet<kit::Label>(content, "noteName", Rect::make(60, 0, 200, 20));
    dateLab = addNibOutlet<kit::Label>(content, "dateLab", Rect::make(60, 0, 200, 16));
    dateLab->fontSize = 12;
    descLab = addNibOutlet<kit::Label>(content, "descLab", Rect::make(10, 0, 355, 0));
    descLab->fontName = "Helvetica";
    descLab->fontSize = textFontSize;
    // Zero sets no line limit, so the text can use the whole measured height.
    descLab->numberOfLines = 0;
    noteBackView = addNibOutlet<ZQNoteImageView>(content, "noteBackView", Rect::make(0, 0, 375, 112));
    supportImg = addNibOutlet<kit::ImageView>(content, "supportImg", Rect::make(230, 0, 20, 20));
    supportLab = addNibOutlet<kit::Label>(content, "supportLab", Rect::make(255, 0, 40, 20));
    commentLab = addNibOutlet<kit::Label>(content, "commentLab", Rect::make(325, 0, 40, 20));
    animationLab = addNibOutlet<kit::Label>(content, "animationLab", Rect::make(230, 0, 30, 20));
    // Unseen until floatSupportLabel raises it.
    animationLab->alpha = 0;
    animationLab->textColor = ColorHex::colorWithHexString("f05a24");
    replyLabView = addNibOutlet<ZQNoteReplyView>(content, "replyLabView", Rect::make(10, 0, 355, 0));
}

void TopicDetailTableViewCell::addButtons() {
    using kit::Rect;
    kit::SceneBuilder scene(*this, *contentView());
    supportBtn = scene.button("supportBtn", Rect::make(220, 0, 80, cellBarHeight), "",
                              "doSupprtBtn:", &TopicDetailTableViewCell::doSupprtBtn);
    commentBtn_ = scene.button("commentBtn", Rect::make(300, 0, 75, cellBarHeight), "",
                               "doCommentBtn:", &TopicDetailTableViewCell::doCommentBtn);
}

void TopicDetailTableViewCell::configureForPhotoCell(const ZQNoteInfo& post) {
    noteImg->setImageWithURL(post.userHead.text(), kit::Image::named("CreatHead"));
    noteName->setText(post.userName.text());
    dateLab->setText(post.regTime.text());
    commentLab->setText(ZQNoteInfo::countText(post.commentCount));
    supportLab->setText(ZQNoteInfo::countText(post.supportCount));
    supportImg->setImageNamed(post.supported() ? "TopicSupport" : "TopicHasSupport");
    descLab->setText(post.text.text());
    // The width less 20 matches the margins layoutSubviews gives descLab, 355 on a screen 375
    // wide. Change both together, or the text is measured for one width and shown in another.
    textHeight_ = NoteTextMeasure::boundingHeight(post.text.text(), textFontSize,
                                                  kit::Screen::mainScreen().width() - 20, textLineSpacing);

    const bool hasPreview = !post.comment0.isEmptyText();
    // Without a preview the height goes back to 0, so a reused cell keeps nothing of its earlier
    // post's.
    replyLabHeight.constant = hasPreview ? replyLabView->setUpReplyLabelItems(post.previewLines()) : 0;
    replyLabView->hidden = !hasPreview;

    // A text of 4 UTF-16 units shows no strip, one of 5 does. cellHeight makes the same test; if
    // the two differed, the row would have room for a strip it hides, or none for one it shows.
    const bool hasPictures = kit::Utf16::length(post.pics.text()) > picturesMinLength;
    noteBackView->hidden = !hasPictures;
    if (hasPictures) {
        noteBackView->setUpImageItems(post.pics);
    }
    const double height = cellHeight(post, textHeight_, hasPreview, replyLabHeight.constant);
    setFrame(kit::Rect{frame().origin, {kit::Screen::mainScreen().width(), height}});
    // Called directly, so the outlets are placed by the new measures even when the frame stays the
    // same.
    layoutSubviews();
}

// With a text height of 40 and a preview of 50, a post without pictures takes 40 + 70 + 50 = 160.
// With pictures, at a scale of 1, it takes 40 + 104 + 88 + 50 = 282, or 229 without the preview.
// Only the picture cases allow 20 less when the text is empty.
double TopicDetailTableViewCell::cellHeight(const ZQNoteInfo& post, double textHeight, bool hasPreview,
                                            double previewHeight) {
    const bool hasText = !post.text.isEmptyText();
    if (kit::Utf16::length(post.pics.text()) <= picturesMinLength) {
        return textHeight + 70 + (hasPreview ? previewHeight : 0);
    }
    const double strip = textHeight + scaled(104);
    if (hasPreview) {
        return strip + (hasText ? 88 : 68) + previewHeight;
    }
    return strip + (hasText ? 85 : 65);
}

// Places the outlets from the top spacing down; the heights come from the last configuration.
// The support and comment bar stands beside the head: the row's height leaves no room under the
// text or the pictures, and a bar past the row's bottom would be out of a finger's reach.
void TopicDetailTableViewCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    if (!replyLabView) {
        return;  // still being built
    }
    const double width = kit::Screen::mainScreen().width();
    const double top = topWidth.constant;
    // The white back starts below its own top spacing: 190 high in a row of 200 with the default
    // 10. A row lower than the spacing gives 0, not a negative height.
    backView_->setFrame(kit::Rect::make(0, backTopWidth.constant, width,
                                        std::max(0.0, frame().height() - backTopWidth.constant)));
    noteImg->setFrame(kit::Rect::make(10, top, headSide, headSide));
    // Centres the 30-high bar on the 40-high head: with a top of 20 it starts at 25.
    const double bar = top + (headSide - cellBarHeight) / 2;
    noteName->setFrame(kit::Rect::make(60, top, width - 220, 20));
    dateLab->setFrame(kit::Rect::make(60, top + 22, width - 220, 16));
    supportBtn->setFrame(kit::Rect::make(width - 155, bar, 80, cellBarHeight));
    supportImg->setFrame(kit::Rect::make(width - 145, bar + 5, 20, 20));
    supportLab->setFrame(kit::Rect::make(width - 120, bar + 5, 40, 20));
    animationLab->setFrame(kit::Rect::make(width - 145, bar - 15, 30, 20));
    commentBtn_->setFrame(kit::Rect::make(width - 75, bar, 75, cellBarHeight));
    commentLab->setFrame(kit::Rect::make(width - 45, bar + 5, 40, 20));
    // From here y runs down the row. With a top of 20 the text starts at 68, and a text 40 high
    // puts the next block at 114; a hidden strip adds nothing, so the preview moves up into its
    // place.
    double y = top + headSide + 8;
    descLab->setFrame(kit::Rect::make(10, y, width - 20, textHeight_));
    y += textHeight_ + 6;
    if (!noteBackView->hidden) {
        noteBackView->setFrame(kit::Rect::make(0, y, width, ZQNoteImageView::squareSide()));
        y += ZQNoteImageView::squareSide() + 6;
    }
    replyLabView->setFrame(kit::Rect::make(10, y, width - 20, replyLabHeight.constant));
}

void TopicDetailTableViewCell::floatSupportLabel() {
    // Set outside the animation, so the label shows in full at once and only the fade takes time.
    animationLab->alpha = 1;
    kit::View::animate(floatSeconds, [label = animationLab] { label->alpha = 0; });
}

void TopicDetailTableViewCell::doSupprtBtn() {
    run(supportBlock);
}

void TopicDetailTableViewCell::doCommentBtn() {
    run(commentBlock);
}

void TopicDetailTableViewCell::tapHead() {
    run(tapHeadBlock);
}

void TopicDetailTableViewCell::run(const Block& block) {
    // Calling an empty std::function throws, so a tap whose block was never set does nothing.
    if (block) {
        block();
    }
}
