/*
 * Lays out one table cell for a reply or an answer to it, and sizes the cell to its text and
 * pictures. nibLayout builds the views once with provisional frames; each configure call then goes
 * through fill, which measures the content and leaves the final height in the cell's own frame.
 * Taps on the head picture and the two buttons are passed on to blocks set from outside.
 */
#include "posts/TopicReplyTableViewCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Utf16.h"
#include "posts/NoteTextMeasure.h"
#include "ui/NibOutlet.h"

namespace {

// Must equal what the replyContent label leaves free of the screen width (12 on each side), or the
// measured height would not fit the drawn text.
constexpr double replyTextMargin = 24;
constexpr double replyTextCellExtra = 75;
constexpr double picturesOnlyExtra = 55;
constexpr std::size_t replyShortestPictureList = 4;
constexpr double replyLineSpacing = 5;

// A block may be left unset, and calling an empty std::function throws, so an unset one makes the
// tap do nothing.
void call(const std::function<void()>& block) {
    if (block) {
        block();
    }
}

}  // namespace

void TopicReplyTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &TopicReplyTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> TopicReplyTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<TopicReplyTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    const double width = kit::Screen::mainScreen().width();
    cell->setFrame(Rect::make(0, 0, width, 100));
    kit::View& content = *cell->contentView();
    kit::SceneBuilder scene(*cell, content);
    cell->backImg = addNibOutlet<kit::ImageView>(content, "backImg", Rect::make(0, 0, width, 100));
    cell->replyImg = addNibOutlet<kit::ImageView>(content, "replyImg", Rect::make(10, 10, 30, 30));
    cell->replyImg->userInteractionEnabled = true;
    // The recognizer sits on a view inside the cell, so its handler takes a plain pointer; a
    // shared one would let the cell keep itself alive.
    cell->replyImg->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "tapHead", [cell = cell.get()](kit::TapGestureRecognizer&) { cell->tapHead(); }));
    cell->replyName = addNibOutlet<kit::Label>(content, "replyName", Rect::make(50, 8, width - 120, 18));
    cell->replyDate = addNibOutlet<kit::Label>(content, "replyDate", Rect::make(50, 26, width - 120, 14));
    cell->replyContent =
        addNibOutlet<kit::Label>(content, "replyContent", Rect::make(12, 45, width - 24, 20));
    // Zero lifts the limit on lines, so the text can wrap through the whole height that fill gives
    // the label.
    cell->replyContent->numberOfLines = 0;
    cell->replyContent->fontName = "Helvetica";
    cell->replyContent->fontSize = textFontSize;
    cell->replyImageView =
        addNibOutlet<TopicReplyView>(content, "replyImageView", Rect::make(9, 70, width - 18, 0));
    cell->replyFunctionImg =
        addNibOutlet<kit::ImageView>(content, "replyFunctionImg", Rect::make(width - 30, 12, 20, 20));
    cell->functionBtn = scene.button("functionBtn", Rect::make(width - 40, 5, 40, 35), "",
                                     "doFunctionBtn:", &TopicReplyTableViewCell::doFunctionBtn);
    cell->commentImg =
        addNibOutlet<kit::ImageView>(content, "commentImg", Rect::make(width - 75, 12, 20, 20));
    cell->commentImg->setImageNamed("TopicComment");
    cell->commentLab = addNibOutlet<kit::Label>(content, "commentLab", Rect::make(width - 55, 12, 20, 20));
    cell->commentBtn = scene.button("commentBtn", Rect::make(width - 80, 5, 40, 35), "",
                                    "doCommentBtn:", &TopicReplyTableViewCell::doCommentBtn);
    return cell;
}

// For a reply of the post: shows its comment count and puts the floor number before the time.
void TopicReplyTableViewCell::configureForPhotoCell(const ZQNoteInfo& reply) {
    commentLab->setText(ZQNoteInfo::countText(reply.commentCount));
    fill(reply, reply.floor.text() + "楼   " + reply.regTime.text());
}

// For an answer: the date line is the time alone, and commentLab is not touched.
void TopicReplyTableViewCell::configureForCell(const ZQNoteInfo& answer) {
    fill(answer, answer.regTime.text());
}

void TopicReplyTableViewCell::fill(const ZQNoteInfo& reply, const std::string& dateText) {
    replyImg->setImageWithURL(reply.userHead.text(), kit::Image::named("CreatHead"));
    replyName->setText(reply.userName.text());
    replyContent->setText(reply.content.text());
    replyDate->setText(dateText);

    const double width = kit::Screen::mainScreen().width();
    // Measured with the label's font size and width, so `height` starts as the text's height and
    // grows by the pictures below.
    double height = NoteTextMeasure::boundingHeight(reply.content.text(), textFontSize,
                                                    width - replyTextMargin, replyLineSpacing);
    kit::Rect contentFrame = replyContent->frame();
    contentFrame.size.height = height;
    replyContent->setFrame(contentFrame);

    // Text 40 high without pictures gives a cell of 40 + 75 = 115. With pictures 100 high it is
    // 215: they start at 45 + 40 + 5 = 90, end at 190 and leave 25 below. With an empty text the
    // extra is 55, which leaves only 5.
    double extra = replyTextCellExtra;
    // A picture list of four UTF-16 units or fewer counts as no pictures.
    if (kit::Utf16::length(reply.pics.text()) > replyShortestPictureList) {
        // Both branches set the flag, since a cell filled again may have had it the other way for
        // its last reply.
        replyImageView->hidden = false;
        const double pictures = replyImageView->setUpImageItems(reply.pics, reply.widths, reply.heights);
        replyImageView->setFrame(kit::Rect::make(9, contentFrame.maxY() + 5, width - 18, pictures));
        height += pictures;
        extra = reply.content.isEmptyText() ? picturesOnlyExtra : replyTextCellExtra;
    } else {
        replyImageView->hidden = true;
    }
    // Only the size changes; the origin stays where the table put the cell. The background is
    // stretched to the same height.
    kit::Rect frame = this->frame();
    frame.size = {width, height + extra};
    setFrame(frame);
    backImg->setFrame(kit::Rect::make(0, 0, width, frame.size.height));
}

void TopicReplyTableViewCell::doFunctionBtn() {
    call(functionBlock);
}

void TopicReplyTableViewCell::doCommentBtn() {
    call(commentBlock);
}

void TopicReplyTableViewCell::tapHead() {
    call(tapBlock);
}
