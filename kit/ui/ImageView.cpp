/*
 * Works out where a picture stands in its view and runs the load of a picture from a web address.
 * A load passes from Waiting to Started, either at once or when startPendingLoad is called, and
 * putPictureAway takes it back to Waiting. Setting a picture directly returns the state to None.
 */
#include "kit/ui/ImageView.h"

#include <algorithm>

#include "kit/ui/GraphicsContext.h"
#include "kit/ui/TableViewCell.h"

namespace kit {

Rect ImageView::placedRect(Size picture, const Rect& bounds, ContentMode mode) {
    if (mode == ContentMode::ScaleToFill) {
        return bounds;
    }
    if (picture.width <= 0 || picture.height <= 0) {
        return {};
    }
    // A 100 × 50 picture in 200 × 200 bounds has ratios 2 and 4: ScaleAspectFit takes 2 and shows
    // 200 × 100, while the larger ratio shows 400 × 200, overhanging by 100 at each side.
    double factor = 1;
    if (mode != ContentMode::Center) {
        double across = bounds.width() / picture.width;
        double down = bounds.height() / picture.height;
        factor = mode == ContentMode::ScaleAspectFit ? std::min(across, down) : std::max(across, down);
    }
    Size shown{picture.width * factor, picture.height * factor};
    return Rect::make(bounds.midX() - shown.width / 2, bounds.midY() - shown.height / 2, shown.width,
                      shown.height);
}

void ImageView::drawContent(GraphicsContext& context) const {
    if (image_) {
        context.drawImage(*image_, placedRect(image_->size(), bounds(), contentMode));
    }
}

std::string ImageView::displayText() const {
    if (image_ && !image_->name().empty()) {
        return image_->name();
    }
    return url_;
}

ImageView::~ImageView() {
    load_.cancel();
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    load_.cancel();
    image_ = std::move(image);
    // The picture shown is no longer the address's, nor will it be.
    url_.clear();
    urlLoad_ = UrlLoad::None;
    placeholder_.reset();
    pendingDone_ = nullptr;
}

void ImageView::setImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder, Completion done) {
    // Comes first because it clears the address, placeholder, completion and state that are set
    // below.
    setImage(placeholder);
    placeholder_ = std::move(placeholder);
    url_ = url;
    urlLoad_ = UrlLoad::Waiting;
    pendingDone_ = std::move(done);
    if (!awaitsItsCell()) {
        startPendingLoad();
    }
}

bool ImageView::awaitsItsCell() const {
    // The nearest enclosing cell decides; a view outside any cell does not wait.
    for (const View* view = this; view; view = view->superview()) {
        if (const auto* cell = dynamic_cast<const TableViewCell*>(view)) {
            return !cell->wantsPictures();
        }
    }
    return false;
}

void ImageView::startPendingLoad() {
    if (urlLoad_ != UrlLoad::Waiting) {
        return;
    }
    urlLoad_ = UrlLoad::Started;
    Completion done = std::move(pendingDone_);
    // A moved-from std::function has an unspecified value, so it is emptied by hand; a reload
    // after putPictureAway then has no completion to call.
    pendingDone_ = nullptr;
    startLoad(std::move(done));
}

void ImageView::putPictureAway() {
    if (urlLoad_ != UrlLoad::Started) {
        return;
    }
    load_.cancel();
    image_ = placeholder_;
    urlLoad_ = UrlLoad::Waiting;
}

void ImageView::startLoad(Completion done) {
    // A weak pointer keeps the load from prolonging the view's life; once the view is gone, the
    // completion is not called either.
    std::weak_ptr<View> weakSelf = weak_from_this();
    load_ = WebImageLoader::shared().load(url_, [weakSelf, done](std::shared_ptr<Image> loaded) {
        auto self = std::static_pointer_cast<ImageView>(weakSelf.lock());
        if (!self) {
            return;
        }
        if (loaded) {
            self->image_ = loaded;
        }
        if (done) {
            done(loaded);
        }
    });
}

}  // namespace kit
