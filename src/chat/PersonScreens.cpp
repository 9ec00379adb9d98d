#include "chat/PersonScreens.h"

#include <memory>

#include "chat/FansAndFocusCell.h"
#include "chat/PersonBtnTableViewCell.h"
#include "chat/PersonInfoViewController.h"

void registerPersonScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen<PersonInfoViewController>();
    PersonBtnTableViewCell::registerNib();
    FansAndFocusCell::registerNib();
}
