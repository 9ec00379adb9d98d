#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "kit/services/AssetsPickerController.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/ViewController.h"
#include "ui/PickedPictures.h"

// What a tap on a picked-picture grid does: the "ADD" item offers the camera or the library,
// any other item opens the preview. New picks land in the list the grid showed when tapped (a
// draft's, which may have left the grid since), then `changed` runs.
class PicturePicking : public kit::ActionSheetDelegate,
                       public kit::ImagePickerControllerDelegate,
                       public kit::AssetsPickerControllerDelegate,
                       public std::enable_shared_from_this<PicturePicking> {
  public:
    using Shown = std::function<std::shared_ptr<PickedPictures>()>;

    // The host owns this object and presents the pickers and the preview; `shown` gives the list
    // the grid shows.
    PicturePicking(kit::ViewController& host, Shown shown, std::function<void()> changed)
        : host_(host), shown_(std::move(shown)), changed_(std::move(changed)) {}

    void itemSelected(std::size_t item);

    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    void didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                       const kit::PickedMedia& media) override;
    void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;
    void didFinishPickingAssets(kit::AssetsPickerController& picker,
                                const std::vector<std::shared_ptr<kit::Image>>& pictures) override;
    void assetsPickerControllerDidCancel(kit::AssetsPickerController& picker) override;

  private:
    void openCamera();
    void openPhotoPicker();
    void openPreview(std::size_t index);

    kit::ViewController& host_;
    Shown shown_;
    // The list shown when the grid was last tapped.
    std::shared_ptr<PickedPictures> pictures_;
    std::function<void()> changed_;
};
