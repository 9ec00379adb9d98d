#pragma once

#include <memory>
#include <string>

#include "kit/ui/Geometry.h"
#include "kit/ui/GraphicsContext.h"
#include "kit/ui/Image.h"
#include "kit/ui/View.h"

// The picture of a run that shares carry: a capture of the screen's share area with the map's
// snapshot laid over it, a third of the canvas in each direction, as JPEG.
class RunPicture {
  public:
    static constexpr float jpegQuality = 0.3f;
    // Screens at least this wide draw the canvas at three times the map, others at two.
    static constexpr double wideScreen = 414;

    // The share area as drawn at the screen's scale, given back at scale 1.
    static std::shared_ptr<kit::Image> screenShot(const kit::View& shareArea);
    // The JPEG bytes of the composed picture.
    static std::string merge(const kit::Image& mapSnapshot, const kit::Image& screenPicture,
                             kit::Size mapSize, double screenWidth);
};
