#pragma once

#include <memory>
#include <string>

#include "kit/ui/Geometry.h"
#include "kit/ui/Image.h"

// The picture the run screen shares: its own capture with the map's snapshot over it.
class RunSharePicture {
  public:
    static constexpr double jpegQuality = 0.3;
    // Screens at least this wide get a canvas of three times the view, others of two.
    static constexpr double wideScreen = 414;

    // Both pictures drawn from the top left at their own size on a canvas of the view's size
    // times two or three.
    static std::shared_ptr<kit::Image> merge(const kit::Image& mapPicture, const kit::Image& screenPicture,
                                             kit::Size viewSize, double screenWidth);
    // The image fitted into the size, centred on a clear canvas of that size; null for null.
    static std::shared_ptr<kit::Image> thumbnailWithImageWithoutScale(
        const std::shared_ptr<kit::Image>& image, kit::Size size);
    static std::string jpeg(const kit::Image& image);
};
