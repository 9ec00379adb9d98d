#pragma once

#include "kit/ui/Storyboard.h"

// The activities tab, the activity page, the sign-up form, payment and the user's activities.
void registerActivityScreens(kit::Storyboard& storyboard);
