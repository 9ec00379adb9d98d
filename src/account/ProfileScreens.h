#pragma once

#include "kit/ui/Storyboard.h"

// The profile screens under their storyboard ids, their segues, and the nibs of their cells.
// The diary and the user's activities are reached under the ids "SportRecordViewController"
// and "MyActivityViewController", whoever registers them.
void registerProfileScreens(kit::Storyboard& storyboard);
