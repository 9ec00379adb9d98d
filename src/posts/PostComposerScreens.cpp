#include "posts/PostComposerScreens.h"

void registerPostComposerScreens(kit::Storyboard& /*storyboard*/) {}
