#pragma once

#include "kit/ui/Storyboard.h"

// Fills the storyboard "Main" at start: every storyboard id with its screen and every segue,
// one registration call per group of screens.
class MainStoryboard {
  public:
    static void registerAll(kit::Storyboard& storyboard);

  private:
    static void registerFrameScreens(kit::Storyboard& storyboard);
};
