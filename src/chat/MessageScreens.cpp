#include "chat/MessageScreens.h"

void registerMessageScreens(kit::Storyboard& /*storyboard*/) {}
