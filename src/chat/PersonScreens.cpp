#include "chat/PersonScreens.h"

void registerPersonScreens(kit::Storyboard& /*storyboard*/) {}
