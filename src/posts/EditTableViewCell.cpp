/*
 * Lays out the post cell once in nibLayout and fills it in configureForPhotoCell, which measures
 * text and pictures and sets the cell's height from them, so the height fits only after filling.
 * Taps on support and delete go to the blocks the owner has set and do nothing without one. The
 * delete label and button start hidden, and filling the cell does not change that.
 */
#include "posts/EditTableViewCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "posts/NoteTextMeasure.h"
#include "ui/NibOutlet.h"

namespace {

constexpr double textMargin = 20;
// Added to the text height. The text starts at 45, so with pictures 60 is 45 above, 5 between text
// and pictures and 10 below; without pictures 65 leaves 20 below the text.
constexpr double pictureCellExtra = 60;
constexpr double textCellExtra = 65;
// Picture texts of up to this many UTF-16 units count as no pictures.
constexpr std::size_t shortestPictureList = 4;
constexpr double lineSpacing = 5;

}  // namespace

void EditTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &EditTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> EditTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<EditTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    const double width = kit::Screen::mainScreen().width();
    cell->setFrame(Rect::make(0, 0, width, 120));
    kit::View& content = *cell->contentView();
    kit::SceneBuilder scene(*cell, content);
    cell->editorImg = addNibOutlet<kit::ImageView>(content, "editorImg", Rect::make(10, 10, 30, 30));
    cell->editName = addNibOutlet<kit::Label>(content, "editName", Rect::make(50, 8, width - 120, 18));
    cell->editDate = addNibOutlet<kit::Label>(content, "editDate", Rect::make(50, 26, width - 120, 14));
    cell->editContent = addNibOutlet<kit::Label>(content, "editContent", Rect::make(10, 45, width - 20, 20));
    cell->editContent->numberOfLines = 0;
    cell->editContent->fontName = "Helvetica";
    cell->editContent->fontSize = textFontSize;
    cell->replyImageView =
        addNibOutlet<TopicReplyView>(content, "replyImageView", Rect::make(9, 70, width - 18, 0));
    cell->supportImg =
        addNibOutlet<kit::ImageView>(content, "supportImg", Rect::make(width - 70, 10, 20, 20));
    cell->supportLab = addNibOutlet<kit::Label>(content, "supportLab", Rect::make(width - 48, 10, 40, 20));
    cell->animationLab = addNibOutlet<kit::Label>(content, "animationLab", Rect::make(width - 70, 0, 20, 10));
    cell->animationLab->alpha = 0;
    // The untitled button lies over the support picture and count, so a tap on either reaches it;
    // the delete button covers its label likewise.
    cell->supportBtn = scene.button("supportBtn", Rect::make(width - 75, 5, 70, 30), "",
                                    "doSupporttBtn:", &EditTableViewCell::doSupporttBtn);
    cell->deleLab = addNibOutlet<kit::Label>(content, "deleLab", Rect::make(width - 130, 10, 40, 20));
    cell->deleLab->setText("删除");
    cell->deleLab->hidden = true;
    cell->deleBtn = scene.button("deleBtn", Rect::make(width - 135, 5, 50, 30), "",
                                 "doDeleBtn:", &EditTableViewCell::doDeleBtn);
    cell->deleBtn->hidden = true;
    cell->backgroundColor = kit::Color::white();
    return cell;
}

void EditTableViewCell::configureForPhotoCell(const ZQNoteInfo& post) {
    editorImg->setImageWithURL(post.userHead.text(), kit::Image::named("CreatHead"));
    editName->setText(post.userName.text());
    editDate->setText(post.regTime.text());
    supportImg->setImageNamed(post.supported() ? "TopicSupport" : "TopicHasSupport");
    supportLab->setText(ZQNoteInfo::countText(post.supportCount));
    editContent->setText(post.text.text());

    const double width = kit::Screen::mainScreen().width();
    // Font size and width have to match the label's, or the measured height would not fit its
    // text: on a 320-point screen both are 300 wide.
    double height =
        NoteTextMeasure::boundingHeight(post.text.text(), textFontSize, width - textMargin, lineSpacing);
    kit::Rect contentFrame = editContent->frame();
    contentFrame.size.height = height;
    editContent->setFrame(contentFrame);

    kit::Rect frame = this->frame();
    frame.size.width = width;
    if (kit::Utf16::length(post.pics.text()) > shortestPictureList) {
        replyImageView->hidden = false;
        // The height returned for the pictures sizes both their view and the cell. Text of 40 and
        // pictures of 100 give a cell of 40 + 100 + 60 = 200.
        const double pictures = replyImageView->setUpImageItems(post.pics, post.widths, post.heights);
        replyImageView->setFrame(kit::Rect::make(9, contentFrame.maxY() + 5, width - 18, pictures));
        height += pictures;
        frame.size.height = height + pictureCellExtra;
    } else {
        // Both branches set the flag, since a reused cell may still show the pictures of an
        // earlier post.
        replyImageView->hidden = true;
        frame.size.height = height + textCellExtra;
    }
    setFrame(frame);
}

void EditTableViewCell::doSupporttBtn() {
    if (supportBlock) {
        supportBlock();
    }
}

void EditTableViewCell::doDeleBtn() {
    if (deleBlock) {
        deleBlock();
    }
}
