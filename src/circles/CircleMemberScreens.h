#pragma once

#include "kit/ui/Storyboard.h"

// The circle member list and the join requests.
void registerCircleMemberScreens(kit::Storyboard& storyboard);
