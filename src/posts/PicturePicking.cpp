/*
 * Routes a tap on a picture grid to a sheet, a picker or the preview, and adds what the pickers
 * return to a list. itemSelected fixes that list in pictures_ first, and the later callbacks use
 * the same one, so none of them may run before a tap. The sheet and the pickers get only weak
 * references to this object.
 */
#include "posts/PicturePicking.h"

#include "net/UserTexts.h"
#include "posts/EKEPreviewViewController.h"
#include "posts/ZQCollentionDataSource.h"

namespace {

// These are positions in the list of texts that itemSelected gives the sheet, so both must keep
// the same order.
constexpr int cameraButton = 0;
constexpr int libraryButton = 1;

}  // namespace

void PicturePicking::itemSelected(std::size_t item) {
    pictures_ = shown_();
    // The place after the last picture is the add item: with 3 pictures, items 0 to 2 open the
    // preview and item 3 the sheet.
    if (item == pictures_->size()) {
        kit::ActionSheet::make("选取照片", weak_from_this(), UserTexts::cancel, "",
                               {UserTexts::takePhoto, UserTexts::pickFromAlbum})
            ->showInView();
    } else if (item < pictures_->size()) {
        openPreview(item);
    }
}

void PicturePicking::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    if (buttonIndex == cameraButton) {
        openCamera();
    } else if (buttonIndex == libraryButton) {
        openPhotoPicker();
    }
}

// No count check here: the grid offers no "ADD" item once nine pictures are picked.
void PicturePicking::openCamera() {
    if (!kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerController::SourceType::Camera)) {
        return;
    }
    auto picker = std::make_shared<kit::ImagePickerController>();
    picker->sourceType = kit::ImagePickerController::SourceType::Camera;
    picker->delegate = weak_from_this();
    host_.presentViewController(picker, true);
}

void PicturePicking::didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                   const kit::PickedMedia& media) {
    picker.dismissViewController(false);
    pictures_->add(media.originalImage);
    changed_();
}

void PicturePicking::imagePickerControllerDidCancel(kit::ImagePickerController& picker) {
    picker.dismissViewController(true);
    picker.delegate.reset();
}

void PicturePicking::openPhotoPicker() {
    auto picker = std::make_shared<kit::AssetsPickerController>();
    // Only the free places are offered: 4 pictures in the list leave maximumPictures less 4.
    picker->maximumNumberOfSelection =
        static_cast<int>(ZQCollentionDataSource::maximumPictures - pictures_->size());
    picker->delegate = weak_from_this();
    host_.presentViewController(picker, true);
}

void PicturePicking::didFinishPickingAssets(kit::AssetsPickerController& picker,
                                            const std::vector<std::shared_ptr<kit::Image>>& pictures) {
    picker.dismissViewController(true);
    for (const auto& picture : pictures) {
        pictures_->add(picture);
    }
    changed_();
}

void PicturePicking::assetsPickerControllerDidCancel(kit::AssetsPickerController& picker) {
    picker.dismissViewController(true);
}

void PicturePicking::openPreview(std::size_t index) {
    // at() throws for an index outside the list, which the bound check in itemSelected rules out.
    EKEPreviewViewController::setPreviewImage(pictures_->images().at(index));
    auto preview = std::make_shared<EKEPreviewViewController>();
    preview->setCurrentArray(pictures_);
    preview->setIndex(index);
    host_.presentViewController(preview, true);
}
