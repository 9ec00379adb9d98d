#include "circles/CircleHubScreens.h"

void registerCircleHubScreens(kit::Storyboard& /*storyboard*/) {}
