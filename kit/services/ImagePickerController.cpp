/*
 * Turns a simulated choice into delegate callbacks and tracks which sources are available for the
 * whole process. When editing is allowed, pick() crops the picture before it tells the delegate.
 */
#include "kit/services/ImagePickerController.h"

#include <set>

#include "kit/foundation/Log.h"

namespace kit {

namespace {

// Stores the exceptions, so an empty set means that every source is available and clearing it
// resets the device.
std::set<ImagePickerController::SourceType>& unavailableSources() {
    static std::set<ImagePickerController::SourceType> sources;
    return sources;
}

}  // namespace

bool ImagePickerController::isSourceTypeAvailable(SourceType source) {
    return !unavailableSources().contains(source);
}

void ImagePickerController::setSourceTypeAvailable(SourceType source, bool available) {
    if (available) {
        unavailableSources().erase(source);
    } else {
        unavailableSources().insert(source);
    }
}

void ImagePickerController::resetDevice() {
    unavailableSources().clear();
}

bool ImagePickerController::pick(const std::shared_ptr<Image>& image, std::optional<Rect> crop) {
    if (!image) {
        return false;
    }
    PickedMedia media{image, nullptr};
    if (allowsEditing) {
        Rect whole = Rect::make(0, 0, image->pixelWidth(), image->pixelHeight());
        media.editedImage = image->cropped(crop.value_or(whole));
        if (!media.editedImage) {
            Log::line("picked crop lies outside the picture");
            return false;
        }
    }
    // With an expired or unset delegate the callback is skipped and pick() still returns true. The
    // locked pointer keeps the delegate alive during the call.
    if (auto listener = delegate.lock()) {
        listener->didFinishPickingMediaWithInfo(*this, media);
    }
    return true;
}

void ImagePickerController::cancel() {
    if (auto listener = delegate.lock()) {
        listener->imagePickerControllerDidCancel(*this);
    }
}

}  // namespace kit
