#include "circles/CircleHomeScreens.h"

void registerCircleHomeScreens(kit::Storyboard& /*storyboard*/) {}
