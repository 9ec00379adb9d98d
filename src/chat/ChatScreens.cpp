#include "chat/ChatScreens.h"

void registerChatScreens(kit::Storyboard& /*storyboard*/) {}
