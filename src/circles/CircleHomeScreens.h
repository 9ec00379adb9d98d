#pragma once

#include "kit/ui/Storyboard.h"

// The circle home, its creation and description screens, and the run-picture circle picker.
void registerCircleHomeScreens(kit::Storyboard& storyboard);
