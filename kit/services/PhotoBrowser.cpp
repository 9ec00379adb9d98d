/*
 * Puts a done button on a black view and keeps the current index within the photos it was given.
 */
#include "kit/services/PhotoBrowser.h"

#include <algorithm>

#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"

namespace kit {

void PhotoBrowser::loadView() {
    ViewController::loadView();
    view()->backgroundColor = Color::black();
    const double width = Screen::mainScreen().width();
    SceneBuilder(*this, *view())
        .button("doneButton", Rect::make(width - 70, 20, 60, 44), "完成", "done", &PhotoBrowser::done);
}

void PhotoBrowser::setCurrentPhotoIndex(std::size_t index) {
    // The empty case comes first because size() - 1 would wrap around; with 3 photos, index 7
    // becomes 2.
    current_ = photos_.empty() ? 0 : std::min(index, photos_.size() - 1);
}

const BrowsedPhoto* PhotoBrowser::currentPhoto() const {
    return photos_.empty() ? nullptr : &photos_[current_];
}

void PhotoBrowser::done() {
    dismissViewController(true);
}

}  // namespace kit
