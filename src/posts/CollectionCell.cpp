/*
 * Fills a picture-grid cell with a photo view, cropped to fill a square whose side is 80 times the
 * screen's layout scale, over a black cell background.
 */
#include "posts/CollectionCell.h"

#include "kit/ui/ImageView.h"
#include "kit/ui/Screen.h"

void CollectionCell::configureForPhotoCell(const std::shared_ptr<kit::Image>& picture) {
    const double side = 80 * kit::Screen::mainScreen().layoutScale();
    auto photo =
        kit::View::named("photo", kit::View::make<kit::ImageView>(kit::Rect::make(0, 0, side, side)));
    photo->backgroundColor = kit::Color::rgba(1, 0, 0);
    photo->contentMode = kit::View::ContentMode::ScaleAspectFill;
    photo->setImage(picture);
    addSubview(photo);
    backgroundColor = kit::Color::black();
}
