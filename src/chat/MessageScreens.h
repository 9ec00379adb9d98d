#pragma once

#include "kit/ui/Storyboard.h"

// The messages screen, the find-friends menu, friend search and the address-book friends.
void registerMessageScreens(kit::Storyboard& storyboard);
