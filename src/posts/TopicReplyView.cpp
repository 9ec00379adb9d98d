/*
 * Fits a record's pictures into one column, matching URLs, widths and heights by their position in
 * three comma-separated lists. Each layout call drops the pictures of the call before and returns
 * the height the column takes, which is 0 when nothing is shown. Taps go to the block given
 * through didPressPreviewImage.
 */
#include "posts/TopicReplyView.h"

#include "kit/ui/ImageView.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "posts/ZQNoteInfo.h"

double TopicReplyView::setUpImageItems(const kit::Value& pics, const kit::Value& widths,
                                       const kit::Value& heights) {
    imageItemArray = ZQNoteInfo::commaList(pics);
    const std::vector<std::string> widthList = ZQNoteInfo::commaList(widths);
    const std::vector<std::string> heightList = ZQNoteInfo::commaList(heights);
    // Each removal shortens the list being tested, so the loop ends when it is empty; without it a
    // second call would stack pictures over the old ones.
    while (!subviews().empty()) {
        subviews().back()->removeFromSuperview();
    }
    const double pictureWidth = kit::Screen::mainScreen().width() - sideMargin;
    double top = 0;
    for (std::size_t index = 0; index < imageItemArray.size(); ++index) {
        const kit::Value width(index < widthList.size() ? widthList[index] : "");
        const kit::Value height(index < heightList.size() ? heightList[index] : "");
        // A picture the server gave no size is left out but keeps its index.
        if (width.intValue() == 0 || height.intValue() == 0) {
            continue;
        }
        // Scaled to the column's width with its proportions kept: on a screen 418 wide, an 800 by
        // 600 picture is shown 400 by 300 and the next one starts at 310.
        const double shown = pictureWidth / width.floatValue() * height.floatValue();
        addPicture(static_cast<int>(index), top, shown);
        top += shown + gap;
    }
    return top;
}

void TopicReplyView::addPicture(int index, double top, double height) {
    const double width = kit::Screen::mainScreen().width() - sideMargin;
    auto picture = kit::View::named("replyPicture" + std::to_string(index),
                                    kit::View::make<kit::ImageView>(kit::Rect::make(0, top, width, height)));
    // Placed first: inside its cell, the picture loads when the cell wants it.
    addSubview(picture);
    picture->setImageWithURL(imageItemArray[static_cast<std::size_t>(index)], kit::Image::named("BigLoad"));
    picture->contentMode = kit::View::ContentMode::ScaleAspectFill;
    picture->clipsToBounds = true;
    picture->userInteractionEnabled = true;
    picture->tag = index;
    // The block is looked up at the tap, so it can be set after the pictures are laid out.
    picture->addGestureRecognizer(
        kit::TapGestureRecognizer::make("previewImage:", [this, index](kit::TapGestureRecognizer&) {
            if (topicReplyViewBlock) {
                topicReplyViewBlock(index);
            }
        }));
}
