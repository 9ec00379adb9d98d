#pragma once

#include "kit/ui/Storyboard.h"

// The person page and the follows and fans lists.
void registerPersonScreens(kit::Storyboard& storyboard);
