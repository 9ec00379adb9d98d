#include "kit/ui/ImageView.h"

#include "kit/ui/WebImageLoader.h"

namespace kit {

std::string ImageView::displayText() const {
    if (image_ && !image_->name().empty()) {
        return image_->name();
    }
    return url_;
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    ++loadGeneration_;
}

void ImageView::setImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder, Completion done) {
    setImage(std::move(placeholder));
    url_ = url;
    std::uint64_t generation = loadGeneration_;
    std::weak_ptr<View> weakSelf = weak_from_this();
    WebImageLoader::shared().load(url, [weakSelf, generation, done](std::shared_ptr<Image> loaded) {
        auto self = std::static_pointer_cast<ImageView>(weakSelf.lock());
        if (!self || self->loadGeneration_ != generation) {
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
