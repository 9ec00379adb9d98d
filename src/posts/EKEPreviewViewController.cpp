/*
 * Shows one picked picture at a time over the whole screen, pages round the picks by swipe and
 * deletes the shown one after a confirmation. The opener sets the first picture, the picks and the
 * index before the view loads, and viewDidLoad copies the picks' images into imagesArray. The
 * index serves both lists, so a deletion has to take the same position out of each.
 */
#include "posts/EKEPreviewViewController.h"

#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "net/UserTexts.h"

namespace {

constexpr int confirmButton = 0;

std::shared_ptr<kit::Image>& sharedPreviewImage() {
    static kit::ProcessLocal<std::shared_ptr<kit::Image>> picture;
    return *picture;
}

}  // namespace

// The first picture is shared by all previews rather than kept per screen, so the end of one
// preview clears it for the others too.
EKEPreviewViewController::~EKEPreviewViewController() {
    sharedPreviewImage().reset();
}

void EKEPreviewViewController::setPreviewImage(std::shared_ptr<kit::Image> picture) {
    sharedPreviewImage() = std::move(picture);
}

const std::shared_ptr<kit::Image>& EKEPreviewViewController::previewImage() {
    return sharedPreviewImage();
}

void EKEPreviewViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    view()->backgroundColor = kit::Color::black();
    auto picture = kit::View::named("previewImageView", kit::View::make<kit::ImageView>(bounds));
    picture->contentMode = kit::View::ContentMode::ScaleAspectFit;
    // A plain pointer is enough, since the view tree owns the picture view.
    previewImageView = picture.get();
    picture->userInteractionEnabled = true;
    view()->addSubview(picture);
    // Both recognizers lead to swipPreview, which tells them apart by their direction.
    for (auto direction :
         {kit::SwipeGestureRecognizer::Direction::Left, kit::SwipeGestureRecognizer::Direction::Right}) {
        picture->addGestureRecognizer(kit::SwipeGestureRecognizer::make(
            "swipPreview:", direction,
            kit::weakly(this, [](EKEPreviewViewController& screen, kit::SwipeGestureRecognizer& recognizer) {
                screen.swipPreview(recognizer);
            })));
    }
    kit::SceneBuilder scene(*this, *view());
    scene.button("btnBack", kit::Rect::make(0, 20, 60, 44), "",
                 "doBtnBack:", &EKEPreviewViewController::doBtnBack);
    scene.button("btnDelete", kit::Rect::make(bounds.width() - 60, 20, 60, 44), "",
                 "deleteSelectedImage:", &EKEPreviewViewController::deleteSelectedImage);
    scene.button("btnSave", kit::Rect::make(bounds.width() - 60, bounds.height() - 64, 60, 44), "",
                 "doBtnSave:", &EKEPreviewViewController::doBtnSave);
}

void EKEPreviewViewController::viewDidLoad() {
    // The first picture comes from setPreviewImage and not from imagesArray[index], so the opener
    // has to set both for the same picture.
    previewImageView->setImage(previewImage());
    if (currentArray) {
        imagesArray = currentArray->images();
    }
}

void EKEPreviewViewController::swipPreview(kit::SwipeGestureRecognizer& recognizer) {
    // With an empty list, size() - 1 would wrap round to a huge unsigned number.
    if (imagesArray.empty()) {
        return;
    }
    const std::size_t last = imagesArray.size() - 1;
    if (recognizer.direction == kit::SwipeGestureRecognizer::Direction::Left) {
        // Paging wraps at both ends: of three pictures, left from 2 gives 0 and right from 0 gives
        // 2. An index beyond the end comes back into range the same way, to 0 or to the last.
        index = index >= last ? 0 : index + 1;
    } else {
        index = index == 0 || index > last ? last : index - 1;
    }
    previewImageView->setImage(imagesArray[index]);
}

void EKEPreviewViewController::deleteSelectedImage() {
    kit::ActionSheet::make("", weakAs<kit::ActionSheetDelegate>(), UserTexts::cancel, UserTexts::confirm)
        ->showInView();
}

void EKEPreviewViewController::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    if (buttonIndex == confirmButton) {
        removeShownPicture();
    }
}

void EKEPreviewViewController::removeShownPicture() {
    if (!currentArray || index >= imagesArray.size()) {
        return;
    }
    // Worked out before the list shrinks. Of three pictures, removing 2 moves the index to 0,
    // while removing 1 keeps it at 1, where the former third picture now stands.
    const bool wasLast = index + 1 == imagesArray.size();
    currentArray->removeAt(index);
    imagesArray.erase(imagesArray.begin() + static_cast<std::ptrdiff_t>(index));
    if (wasLast) {
        index = 0;
    }
    if (currentArray->empty()) {
        dismissViewController(true);
        return;
    }
    if (index < currentArray->size()) {
        previewImageView->setImage(currentArray->images()[index]);
    }
}

void EKEPreviewViewController::doBtnBack() {
    dismissViewController(true);
}

// The save button only closes the preview.
void EKEPreviewViewController::doBtnSave() {
    dismissViewController(true);
}
