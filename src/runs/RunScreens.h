#pragma once

#include "kit/ui/Storyboard.h"

// Registers the screens of the runs under their storyboard ids, and the shared step counter
// as what launch starts.
void registerRunScreens(kit::Storyboard& storyboard);
