#pragma once

#include "kit/ui/Storyboard.h"

// The friend chat and the circle chat room.
void registerChatScreens(kit::Storyboard& storyboard);
