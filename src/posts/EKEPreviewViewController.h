#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "kit/ui/ActionSheet.h"
#include "kit/ui/Button.h"
#include "kit/ui/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/SwipeGestureRecognizer.h"
#include "kit/ui/ViewController.h"
#include "ui/PickedPictures.h"

// The full-screen preview of picked pictures: swiping pages through them, and a picture can be
// removed from the opener's picks.
class EKEPreviewViewController : public kit::ViewController, public kit::ActionSheetDelegate {
  public:
    ~EKEPreviewViewController() override;
    std::string className() const override { return "EKEPreviewViewController"; }

    // The picture shown first, set by the opener before presenting; cleared when a preview goes.
    static void setPreviewImage(std::shared_ptr<kit::Image> picture);
    static const std::shared_ptr<kit::Image>& previewImage();

    void setCurrentArray(std::shared_ptr<PickedPictures> pictures) { currentArray = std::move(pictures); }
    void setIndex(std::size_t shown) { index = shown; }

    void loadView() override;
    void viewDidLoad() override;

    // The swipes recognised on the picture: left shows the next picture, right the one before.
    void swipPreview(kit::SwipeGestureRecognizer& recognizer);
    // Asks whether to remove the shown picture.
    void deleteSelectedImage();
    void doBtnBack();
    void doBtnSave();

    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;

    std::shared_ptr<PickedPictures> currentArray;
    std::size_t index = 0;
    std::vector<std::shared_ptr<kit::Image>> imagesArray;
    kit::ImageView* previewImageView = nullptr;

  private:
    void removeShownPicture();
};
