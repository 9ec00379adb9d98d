/*
 * Passes the choice or the cancellation to a weakly held delegate; when that is gone, choose()
 * still returns true.
 */
#include "kit/services/AssetsPickerController.h"

namespace kit {

bool AssetsPickerController::choose(const std::vector<std::shared_ptr<Image>>& pictures) {
    // The limit starts at 0, so until it is set only an empty choice passes.
    if (static_cast<int>(pictures.size()) > maximumNumberOfSelection) {
        return false;
    }
    if (auto listener = delegate.lock()) {
        listener->didFinishPickingAssets(*this, pictures);
    }
    return true;
}

void AssetsPickerController::cancel() {
    if (auto listener = delegate.lock()) {
        listener->assetsPickerControllerDidCancel(*this);
    }
}

}  // namespace kit
