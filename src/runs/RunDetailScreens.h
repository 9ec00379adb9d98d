#pragma once

#include "kit/ui/Storyboard.h"

// Registers the run-details and run-diary screens, the segues that open them and the one that
// leaves details for the circle picker, and the nibs of their cells and tab strip.
void registerRunDetailScreens(kit::Storyboard& storyboard);
