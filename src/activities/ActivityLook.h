#pragma once

#include <string>

#include "kit/ui/Button.h"

// What the activity screens draw alike.
class ActivityLook {
  public:
    // Screen width / 375, in single precision as the layouts always took it.
    static double scale();
    // A button that no longer takes taps: light grey, with a title that says why.
    static void close(kit::Button& button, const std::string& why);
};
