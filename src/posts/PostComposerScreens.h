#pragma once

#include "kit/ui/Storyboard.h"

// The post composer.
void registerPostComposerScreens(kit::Storyboard& storyboard);
