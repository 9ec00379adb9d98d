#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/services/ImagePickerController.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/ViewController.h"

// The choice of a circle's logo or background picture, shared by the circle home and the
// creation form: the sheet "拍照" / "从相册中选取", the platform's picker (cropping for the logo
// only), and the picked picture turned upright and encoded as JPEG.
class GuildPictureChooser : public kit::ActionSheetDelegate,
                            public kit::ImagePickerControllerDelegate,
                            public std::enable_shared_from_this<GuildPictureChooser> {
  public:
    static constexpr std::int64_t backgroundFlag = 0;
    static constexpr std::int64_t logoFlag = 1;
    static constexpr double jpegQuality = 0.3;
    // (which picture, its JPEG)
    using Chosen = std::function<void(std::int64_t functionFlag, const std::vector<std::uint8_t>& jpeg)>;

    // The screen presents the picker and is held weakly.
    static std::shared_ptr<GuildPictureChooser> make(kit::ViewController& screen, Chosen chosen);

    // Shows the sheet for the logo (1) or the background (0).
    void choose(std::int64_t functionFlag);
    void openCamera();
    void openLibary();

    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                       const kit::PickedMedia& media) override;
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

  private:
    void openPicker(kit::ImagePickerController::SourceType source);

    std::weak_ptr<kit::ViewController> screen_;
    Chosen chosen_;
    std::int64_t functionFlag_ = backgroundFlag;
};
