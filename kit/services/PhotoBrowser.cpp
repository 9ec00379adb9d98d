#include "kit/services/PhotoBrowser.h"

#include <algorithm>

namespace kit {

void PhotoBrowser::setCurrentPhotoIndex(std::size_t index) {
    current_ = photos_.empty() ? 0 : std::min(index, photos_.size() - 1);
}

const BrowsedPhoto* PhotoBrowser::currentPhoto() const {
    return photos_.empty() ? nullptr : &photos_[current_];
}

void PhotoBrowser::done() {
    dismissViewController(true);
}

}  // namespace kit
