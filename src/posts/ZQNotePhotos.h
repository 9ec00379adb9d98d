#pragma once

#include "kit/foundation/Value.h"
#include "kit/ui/ViewController.h"

// The photo browser over a post screen, on the pictures of one post or reply.
class ZQNotePhotos {
  public:
    // Opens at `index`, with the save button, zooming from the tapped picture.
    static void present(kit::ViewController& over, const kit::Value& pics, int index);
};
