#pragma once

#include "kit/ui/Storyboard.h"

// The post screen and the reply floor.
void registerPostScreens(kit::Storyboard& storyboard);
