#pragma once

#include "kit/ui/Storyboard.h"

// The circle post list and the supporters list.
void registerPostListScreens(kit::Storyboard& storyboard);
