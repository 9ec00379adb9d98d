/*
 * Lays out a row of up to three square pictures from a comma-joined list and passes taps on to a
 * block. Each call to setUpImageItems rebuilds the strip from nothing, while the full list stays
 * in `imageItemArray` for the count on the last square. The block is looked up at the moment of
 * the tap, so it may be set before or after the pictures.
 */
#include "posts/ZQNoteImageView.h"

#include <algorithm>

#include "kit/foundation/Weakly.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "posts/ZQNoteInfo.h"

namespace {

constexpr double badgeWidth = 34;
constexpr double badgeHeight = 16;

}  // namespace

double ZQNoteImageView::squareSide() {
    const float s = static_cast<float>(kit::Screen::mainScreen().layoutScale());
    return 112 * s;
}

void ZQNoteImageView::setUpImageItems(const kit::Value& pics) {
    imageItemArray = ZQNoteInfo::commaList(pics);
    // Loops over a copy, because removing a view changes the list being walked.
    for (auto view : std::vector(subviews())) {
        view->removeFromSuperview();
    }
    const int count = std::min(static_cast<int>(imageItemArray.size()), shownPictures);
    for (int index = 0; index < count; ++index) {
        addSquare(index);
    }
}

void ZQNoteImageView::addSquare(int index) {
    const double side = squareSide();
    // Each square is followed by a gap of 10. With a side of 112 they start at x 10, 132 and 254.
    auto square = named("notePicture" + std::to_string(index),
                        make<kit::ImageView>(kit::Rect::make(10 + index * (side + 10), 0, side, side)));
    square->contentMode = ContentMode::ScaleAspectFill;
    square->clipsToBounds = true;
    square->userInteractionEnabled = true;
    square->tag = index;
    // Placed first: inside its cell, the picture loads when the cell wants it.
    addSubview(square);
    square->setImageWithURL(imageItemArray[static_cast<std::size_t>(index)], kit::Image::named("BigLoad"));
    square->addGestureRecognizer(kit::TapGestureRecognizer::make(
        "doPreViewImage:", kit::weakly(this, [index](ZQNoteImageView& strip, kit::TapGestureRecognizer&) {
            strip.doPreViewImage(index);
        })));
    // The third square carries the badge even when there are exactly three pictures; with one or
    // two no square does.
    if (index == shownPictures - 1) {
        addCountBadge(*square, imageItemArray.size());
    }
}

void ZQNoteImageView::addCountBadge(kit::View& square, std::size_t count) {
    const double side = squareSide();
    // Sits in the lower right corner: for a side of 112 it starts at 78, 96. The label shares this
    // frame and is added second, so the number lies over the badge picture.
    const kit::Rect frame = kit::Rect::make(side - badgeWidth, side - badgeHeight, badgeWidth, badgeHeight);
    auto badge = make<kit::ImageView>(frame);
    badge->setImageNamed("TopicPicNumber");
    square.addSubview(badge);
    auto number = named("pictureCount", make<kit::Label>(frame));
    number->fontName = "Helvetica";
    number->fontSize = 10;
    number->textAlignment = kit::TextAlignment::Center;
    number->setText("共" + std::to_string(count) + "张");
    square.addSubview(number);
}

void ZQNoteImageView::doPreViewImage(int index) const {
    if (previewBlock) {
        previewBlock(index);
    }
}
