#pragma once

#include "kit/ui/Storyboard.h"

// The account screens under their storyboard ids and segue identifiers; the login screen is
// the storyboard's initial screen.
void registerAccountScreens(kit::Storyboard& storyboard);
