/*
 * Registers three screens under their class names and the push segues that leave them: chat home
 * to a chat, the seek menu to the address book, and the address book to a person's page. The last
 * segue's target, like the chat screen, appears only as a destination here.
 */
#include "chat/MessageScreens.h"

#include <memory>

#include "chat/AddressBookViewController.h"
#include "chat/ChatHomeViewController.h"
#include "chat/SeekTypeViewController.h"

void registerMessageScreens(kit::Storyboard& storyboard) {
    using Kind = kit::Storyboard::SegueKind;
    storyboard.registerScreen<ChatHomeViewController>("ChatHomeViewController");
    storyboard.registerScreen<SeekTypeViewController>("SeekTypeViewController");
    storyboard.registerScreen<AddressBookViewController>("AddressBookViewController");
    storyboard.registerSegue("ChatHomeViewController", "chatHomePushChat", "ChatViewController", Kind::Push);
    storyboard.registerSegue("SeekTypeViewController", "seekTypePushBook", "AddressBookViewController",
                             Kind::Push);
    storyboard.registerSegue("AddressBookViewController", "AddressBookPushPerson", "PersonInfoViewController",
                             Kind::Push);
}
