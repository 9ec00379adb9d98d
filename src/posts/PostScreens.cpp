#include "posts/PostScreens.h"

void registerPostScreens(kit::Storyboard& /*storyboard*/) {}
