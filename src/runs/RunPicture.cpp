/*
 * Captures a view and composes the capture with a map snapshot into JPEG bytes. Callers pass the
 * result of screenShot() to merge(), after checking it for null, since a failed crop gives no
 * picture.
 */
#include "runs/RunPicture.h"

#include <vector>

#include "kit/ui/JpegCodec.h"
#include "kit/ui/Screen.h"
#include "ui/DVOAllPhtotViewController.h"

std::shared_ptr<kit::Image> RunPicture::screenShot(const kit::View& shareArea) {
    const kit::Size size = shareArea.frame().size;
    kit::GraphicsContext context(size, kit::Screen::mainScreen().scale(), true);
    shareArea.renderInContext(context);
    auto picture = context.imageFromContext();
    auto cut = picture->cropped(kit::Rect::make(0, 0, 3 * size.width, 3 * size.height));
    return cut ? cut->withOrientation(kit::Image::Orientation::Up, 1.0) : nullptr;
}

std::string RunPicture::merge(const kit::Image& mapSnapshot, const kit::Image& screenPicture,
                              kit::Size mapSize, double screenWidth) {
    const double factor = screenWidth >= wideScreen ? 3 : 2;
    // A 414 by 300 map on a screen 414 wide gives a 1242 by 900 canvas and a 414 by 300 result.
    const kit::Size canvasSize{mapSize.width * factor, mapSize.height * factor};
    kit::GraphicsContext canvas(canvasSize, 1.0, false);
    // The order matters: the map is drawn second so that it covers the capture.
    canvas.drawImage(screenPicture, kit::Point{0, 0});
    canvas.drawImage(mapSnapshot, kit::Point{0, 0});
    auto small = DVOAllPhtotViewController::thumbnailWithImage(
        canvas.imageFromContext(), kit::Size{canvasSize.width / 3, canvasSize.height / 3});
    std::vector<std::uint8_t> jpeg = kit::JpegCodec::encode(*small, jpegQuality);
    // The string holds raw bytes, zeros included, so its length must be used.
    return {jpeg.begin(), jpeg.end()};
}
