#include "activities/ActivityScreens.h"

void registerActivityScreens(kit::Storyboard& /*storyboard*/) {}
