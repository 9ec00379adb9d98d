#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/ui/Geometry.h"
#include "kit/ui/Image.h"
#include "kit/ui/ViewController.h"

namespace kit {

class ImagePickerController;

// What the picker hands back: the picture as taken or chosen, and the part the person kept
// when editing was allowed (nullptr otherwise).
struct PickedMedia {
    std::shared_ptr<Image> originalImage;
    std::shared_ptr<Image> editedImage;
};

class ImagePickerControllerDelegate {
  public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void didFinishPickingMediaWithInfo(ImagePickerController&, const PickedMedia&) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController&) {}
};

// The platform's picture picker, presented over the screen that asks for a picture. Headless:
// the person's choice comes from tests and the simulator through pick() and cancel(). The
// picker never dismisses itself; its delegate does.
class ImagePickerController : public ViewController {
  public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

    static bool isSourceTypeAvailable(SourceType source);
    // Which sources the device offers; a new device offers all of them.
    static void setSourceTypeAvailable(SourceType source, bool available);
    static void resetDevice();

    std::string className() const override { return "ImagePickerController"; }

    SourceType sourceType = SourceType::PhotoLibrary;
    bool allowsEditing = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate;

    // The person takes or chooses `image`; with editing allowed they keep the part inside
    // `crop` (stored pixels; the whole picture when not given). False when the crop is empty.
    bool pick(const std::shared_ptr<Image>& image, std::optional<Rect> crop = std::nullopt);
    void cancel();
};

}  // namespace kit
