#pragma once

#include "kit/ui/Storyboard.h"

// Fills the storyboard "Main" at start: every storyboard id with its screen and every segue,
// subsystem by subsystem. A subsystem whose screens are not built yet is registered with
// placeholders under the same ids and segue identifiers.
class MainStoryboard {
  public:
    static void registerAll(kit::Storyboard& storyboard);

  private:
    static void registerFrameScreens(kit::Storyboard& storyboard);
};
