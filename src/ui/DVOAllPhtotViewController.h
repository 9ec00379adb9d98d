#pragma once

#include <memory>

#include "kit/ui/Geometry.h"
#include "kit/ui/Image.h"
#include "kit/ui/ViewController.h"

// Picture operations shared by the screens that take, pick or merge pictures.
class DVOAllPhtotViewController : public kit::ViewController {
  public:
    // A picture whose stored pixels stand upright (orientation up, scale 1, one pixel per
    // point of the original); the picture itself when it already does. Null stays null.
    static std::shared_ptr<kit::Image> fixOrientation(const std::shared_ptr<kit::Image>& image);
    // The picture stretched to exactly that size (aspect ratio not kept), scale 1; null for null.
    static std::shared_ptr<kit::Image> thumbnailWithImage(const std::shared_ptr<kit::Image>& image,
                                                          kit::Size size);
};
