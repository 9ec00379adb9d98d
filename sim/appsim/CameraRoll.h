#pragma once

#include <memory>

#include "kit/ui/Image.h"

// The pictures the simulated phone's camera and photo library hold: each of a phone camera's
// size, non-blank and different from every other one.
class CameraRoll {
  public:
    static constexpr int pictureWidth = 3264;
    static constexpr int pictureHeight = 2448;

    // The picture at that place of the roll; the same index gives the same picture.
    static std::shared_ptr<kit::Image> picture(int index);
};
