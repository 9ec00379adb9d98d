#include "circles/CircleMemberScreens.h"

void registerCircleMemberScreens(kit::Storyboard& /*storyboard*/) {}
