#include "chat/MessageScreens.h"

#include <memory>

#include "chat/AddressBookViewController.h"
#include "chat/ChatHomeViewController.h"
#include "chat/SeekTypeViewController.h"

void registerMessageScreens(kit::Storyboard& storyboard) {
    using Kind = kit::Storyboard::SegueKind;
    storyboard.registerScreen("ChatHomeViewController",
                              [] { return std::make_shared<ChatHomeViewController>(); });
    storyboard.registerScreen("SeekTypeViewController",
                              [] { return std::make_shared<SeekTypeViewController>(); });
    storyboard.registerScreen("AddressBookViewController",
                              [] { return std::make_shared<AddressBookViewController>(); });
    storyboard.registerSegue("ChatHomeViewController", "chatHomePushChat", "ChatViewController", Kind::Push);
    storyboard.registerSegue("SeekTypeViewController", "seekTypePushBook", "AddressBookViewController",
                             Kind::Push);
    storyboard.registerSegue("AddressBookViewController", "AddressBookPushPerson", "PersonInfoViewController",
                             Kind::Push);
}
