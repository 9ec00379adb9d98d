#pragma once

#include "kit/ui/Storyboard.h"

// The circles hub, the circles home, the circles of one type and the circle search.
void registerCircleHubScreens(kit::Storyboard& storyboard);
