#pragma once

#include <string>

#include "kit/ui/Button.h"

// What the activity screens draw alike.
class ActivityLook {
  public:
    // A button that no longer takes taps: light grey, with a title that says why.
    static void close(kit::Button& button, const std::string& why);
};
