/*
 * Keeps picked pictures in two parallel lists, where one index means the same picture in both;
 * add, removeAt and clear change the two together.
 */
#include "ui/PickedPictures.h"

#include <algorithm>

#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/JpegCodec.h"
#include "ui/DVOAllPhtotViewController.h"

namespace {

struct ComposerPictures {
    std::string userId;
    std::shared_ptr<PickedPictures> pictures;
};

}  // namespace

std::shared_ptr<PickedPictures> PickedPictures::forComposer(const std::string& userId) {
    static kit::ProcessLocal<ComposerPictures> kept;
    // A change of user swaps in a new object and leaves the old one unchanged for whoever still
    // shares it.
    if (!kept->pictures || kept->userId != userId) {
        *kept = {userId, std::make_shared<PickedPictures>()};
    }
    return kept->pictures;
}

void PickedPictures::add(const std::shared_ptr<kit::Image>& picture) {
    auto upright = DVOAllPhtotViewController::fixOrientation(picture);
    if (!upright) {
        kit::Log::line("picked pictures: a pick without a picture is left out");
        return;
    }
    const std::vector<std::uint8_t> jpeg = kit::JpegCodec::encode(*upright, jpegQuality);
    // The upright picture is stored, which need not be the object passed in, so remove has to be
    // given pointers taken from images().
    images_.push_back(upright);
    jpegs_.emplace_back(jpeg.begin(), jpeg.end());
}

void PickedPictures::removeAt(std::size_t index) {
    if (index >= images_.size()) {
        return;
    }
    images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(index));
    jpegs_.erase(jpegs_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PickedPictures::remove(const std::vector<std::shared_ptr<kit::Image>>& pictures) {
    for (const auto& picture : pictures) {
        // Searched afresh for each picture, because an earlier removal shifts the indexes. One
        // that is not found gives size(), which removeAt ignores.
        removeAt(
            static_cast<std::size_t>(std::find(images_.begin(), images_.end(), picture) - images_.begin()));
    }
}

void PickedPictures::clear() {
    images_.clear();
    jpegs_.clear();
}
