/*
 * Registers the two chat screens with the storyboard, together with the segue that pushes a
 * person's page from the chat room.
 */
#include "chat/ChatScreens.h"

#include <memory>

#include "chat/ChatRoomViewController.h"
#include "chat/ChatViewController.h"

void registerChatScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen<ChatViewController>("ChatViewController");
    storyboard.registerScreen<ChatRoomViewController>();
    storyboard.registerSegue(ChatRoomViewController::storyboardIdentifier,
                             ChatRoomViewController::personSegue, "PersonInfoViewController",
                             kit::Storyboard::SegueKind::Push);
}
