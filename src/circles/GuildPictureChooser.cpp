/*
 * Leads from a sheet to the platform's picker and on to a JPEG handed to the screen's callback.
 * functionFlag_ carries the choice through all steps: it picks the title, whether cropping is
 * allowed, and which image is read at the end.
 */
#include "circles/GuildPictureChooser.h"

#include "kit/foundation/Log.h"
#include "kit/ui/JpegCodec.h"
#include "net/UserTexts.h"
#include "ui/DVOAllPhtotViewController.h"

namespace {

// These indexes follow the order of the titles that choose gives the sheet; change both together.
constexpr int cameraButton = 0;
constexpr int libraryButton = 1;

}  // namespace

// The sheet and the picker get only weak pointers to the chooser, so the caller must keep the
// returned one while a choice is going on.
std::shared_ptr<GuildPictureChooser> GuildPictureChooser::make(kit::ViewController& screen, Chosen chosen) {
    auto chooser = std::make_shared<GuildPictureChooser>();
    chooser->screen_ = screen.weakAs<kit::ViewController>();
    chooser->chosen_ = std::move(chosen);
    return chooser;
}

void GuildPictureChooser::choose(std::int64_t functionFlag) {
    functionFlag_ = functionFlag;
    const char* title = functionFlag == logoFlag ? "选取圈子头像" : "选取圈子背景";
    kit::ActionSheet::make(title, weak_from_this(), UserTexts::cancel, "",
                           {UserTexts::takePhoto, UserTexts::pickFromAlbum})
        ->showInView();
}

void GuildPictureChooser::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    if (buttonIndex == cameraButton) {
        openCamera();
    } else if (buttonIndex == libraryButton) {
        openLibary();
    }
}

void GuildPictureChooser::openCamera() {
    openPicker(kit::ImagePickerController::SourceType::Camera);
}

void GuildPictureChooser::openLibary() {
    openPicker(kit::ImagePickerController::SourceType::PhotoLibrary);
}

void GuildPictureChooser::openPicker(kit::ImagePickerController::SourceType source) {
    auto screen = screen_.lock();
    // With the screen gone, or on a device without the source, such as one with no camera, nothing
    // is presented.
    if (!screen || !kit::ImagePickerController::isSourceTypeAvailable(source)) {
        return;
    }
    auto picker = std::make_shared<kit::ImagePickerController>();
    picker->sourceType = source;
    picker->allowsEditing = functionFlag_ == logoFlag;
    picker->delegate = weak_from_this();
    screen->presentViewController(picker, true);
}

void GuildPictureChooser::imagePickerControllerDidCancel(kit::ImagePickerController& picker) {
    // The captured pointer keeps the picker alive until its dismissal ends, when the delegate is
    // cleared.
    auto held = std::static_pointer_cast<kit::ImagePickerController>(picker.shared_from_this());
    picker.dismissViewController(true, [held] { held->delegate.reset(); });
}

void GuildPictureChooser::didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                        const kit::PickedMedia& media) {
    picker.dismissViewController(false);
    // The edited image is read only for the logo, the same case in which openPicker turned editing
    // on.
    const auto& taken = functionFlag_ == logoFlag ? media.editedImage : media.originalImage;
    // The codec writes pixels as stored, so a sideways camera picture is turned upright first.
    auto upright = DVOAllPhtotViewController::fixOrientation(taken);
    // Covers a missing image too: the callback is then not called at all.
    if (!upright) {
        kit::Log::line("the picker gave no picture");
        return;
    }
    if (chosen_) {
        chosen_(functionFlag_, kit::JpegCodec::encode(*upright, jpegQuality));
    }
}
