/*
 * Composes the shared picture on off-screen canvases and packs an image into a string of JPEG
 * bytes; no function keeps state, so each can be called on its own.
 */
#include "runs/RunSharePicture.h"

#include <vector>

#include "kit/ui/GraphicsContext.h"
#include "kit/ui/JpegCodec.h"

std::shared_ptr<kit::Image> RunSharePicture::merge(const kit::Image& mapPicture,
                                                   const kit::Image& screenPicture, kit::Size viewSize,
                                                   double screenWidth) {
    const double factor = screenWidth >= wideScreen ? 3 : 2;
    kit::GraphicsContext canvas({viewSize.width * factor, viewSize.height * factor});
    canvas.drawImage(screenPicture, kit::Point{0, 0});
    // Drawn second so that the map covers the screen capture where the two overlap.
    canvas.drawImage(mapPicture, kit::Point{0, 0});
    return canvas.imageFromContext();
}

std::shared_ptr<kit::Image> RunSharePicture::thumbnailWithImageWithoutScale(
    const std::shared_ptr<kit::Image>& image, kit::Size size) {
    if (!image) {
        return nullptr;
    }
    const kit::Size original = image->size();
    kit::Rect drawn;
    // The wider shape decides which side is filled. A 200x100 image going into 100x100 gets height
    // 100 * 100 / 200 = 50 and top (100 - 50) / 2 = 25; a 100x200 image takes the other branch and
    // is 50 wide at left 25.
    if (size.width / size.height <= original.width / original.height) {
        const double height = size.width * original.height / original.width;
        drawn = kit::Rect::make(0, (size.height - height) / 2, size.width, height);
    } else {
        const double width = size.height * original.width / original.height;
        drawn = kit::Rect::make((size.width - width) / 2, 0, width, size.height);
    }
    kit::GraphicsContext canvas(size);
    canvas.fillRect(kit::Rect::make(0, 0, size.width, size.height), kit::Color::clear());
    canvas.drawImage(*image, drawn);
    return canvas.imageFromContext();
}

std::string RunSharePicture::jpeg(const kit::Image& image) {
    std::vector<std::uint8_t> bytes = kit::JpegCodec::encode(image, jpegQuality);
    return {bytes.begin(), bytes.end()};
}
