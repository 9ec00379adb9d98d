#include "posts/PostListScreens.h"

void registerPostListScreens(kit::Storyboard& /*storyboard*/) {}
