/*
 * Makes upright or resized copies of pictures by redrawing them into an off-screen context; both
 * operations share one helper and differ in the size they ask for.
 */
#include "DVOAllPhtotViewController.h"

#include "kit/ui/GraphicsContext.h"

namespace {

std::shared_ptr<kit::Image> drawnInto(const kit::Image& image, kit::Size size) {
    // Scale 1 makes each point of `size` one pixel of the result.
    kit::GraphicsContext context(size, 1.0, false);
    context.drawImage(image, kit::Rect{{0, 0}, size});
    return context.imageFromContext();
}

}  // namespace

std::shared_ptr<kit::Image> DVOAllPhtotViewController::fixOrientation(
    const std::shared_ptr<kit::Image>& image) {
    // Null and upright pictures come back as the same pointer, with no redrawing, so the result
    // may be shared with the caller's original.
    if (!image || image->orientation() == kit::Image::Orientation::Up) {
        return image;
    }
    // The context draws the picture with its orientation applied, which is the upright copy.
    return drawnInto(*image, image->size());
}

std::shared_ptr<kit::Image> DVOAllPhtotViewController::thumbnailWithImage(
    const std::shared_ptr<kit::Image>& image, kit::Size size) {
    if (!image) {
        return nullptr;
    }
    return drawnInto(*image, size);
}
