#include "runs/RunPicture.h"

#include <vector>

#include "kit/ui/ImageView.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/Screen.h"
#include "ui/DVOAllPhtotViewController.h"

std::shared_ptr<kit::Image> RunPicture::screenShot(const kit::View& shareArea) {
    const kit::Size size = shareArea.frame().size;
    kit::GraphicsContext context(size, kit::Screen::mainScreen().scale(), true);
    context.translateBy(-shareArea.bounds().origin.x, -shareArea.bounds().origin.y);
    draw(context, shareArea);
    auto picture = context.imageFromContext();
    auto cut = picture->cropped(kit::Rect::make(0, 0, 3 * size.width, 3 * size.height));
    return cut ? cut->withOrientation(kit::Image::Orientation::Up, 1.0) : nullptr;
}

std::string RunPicture::merge(const kit::Image& mapSnapshot, const kit::Image& screenPicture,
                              kit::Size mapSize, double screenWidth) {
    const double factor = screenWidth >= wideScreen ? 3 : 2;
    const kit::Size canvasSize{mapSize.width * factor, mapSize.height * factor};
    kit::GraphicsContext canvas(canvasSize, 1.0, false);
    canvas.drawImage(screenPicture, kit::Point{0, 0});
    canvas.drawImage(mapSnapshot, kit::Point{0, 0});
    auto small = DVOAllPhtotViewController::thumbnailWithImage(
        canvas.imageFromContext(), kit::Size{canvasSize.width / 3, canvasSize.height / 3});
    std::vector<std::uint8_t> jpeg = kit::JpegCodec::encode(*small, jpegQuality);
    return {jpeg.begin(), jpeg.end()};
}

void RunPicture::draw(kit::GraphicsContext& context, const kit::View& view) {
    if (view.hidden || view.alpha <= 0) {
        return;
    }
    context.saveState();
    context.clipToRect(view.bounds());
    context.fillRect(view.bounds(), view.backgroundColor);
    if (const auto* imageView = dynamic_cast<const kit::ImageView*>(&view); imageView && imageView->image()) {
        context.drawImage(*imageView->image(), view.bounds());
    }
    for (const auto& subview : view.subviews()) {
        const kit::Rect frame = subview->frame();
        context.saveState();
        context.translateBy(frame.origin.x - subview->bounds().origin.x,
                            frame.origin.y - subview->bounds().origin.y);
        draw(context, *subview);
        context.restoreState();
    }
    context.restoreState();
}
