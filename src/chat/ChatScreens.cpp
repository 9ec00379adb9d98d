#include "chat/ChatScreens.h"

#include <memory>

#include "chat/ChatRoomViewController.h"
#include "chat/ChatViewController.h"

void registerChatScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen("ChatViewController", [] { return std::make_shared<ChatViewController>(); });
    storyboard.registerScreen(ChatRoomViewController::storyboardIdentifier,
                              [] { return std::make_shared<ChatRoomViewController>(); });
    storyboard.registerSegue(ChatRoomViewController::storyboardIdentifier,
                             ChatRoomViewController::personSegue, "PersonInfoViewController",
                             kit::Storyboard::SegueKind::Push);
}
