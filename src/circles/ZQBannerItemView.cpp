/*
 * Makes a banner page whose picture is loaded from fileName, with a placeholder image passed
 * along.
 */
#include "circles/ZQBannerItemView.h"

#include "kit/ui/Image.h"

std::shared_ptr<ZQBannerItemView> ZQBannerItemView::initItemViewWithFrame(kit::Rect frame,
                                                                          const std::string& fileName) {
    auto item = kit::View::make<ZQBannerItemView>(frame);
    item->fileName = fileName;
    item->addContentView();
    return item;
}

void ZQBannerItemView::addContentView() {
    // The picture starts at 0, 0 because it is placed inside the page, whatever the page's own x
    // is.
    auto picture =
        kit::View::make<kit::ImageView>(kit::Rect::make(0, 0, frame().size.width, frame().size.height));
    picture->contentMode = kit::View::ContentMode::ScaleToFill;
    picture->setImageWithURL(fileName, kit::Image::named(placeholderImage));
    addSubview(picture);
    imageView_ = picture.get();
}
