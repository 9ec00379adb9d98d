/*
 * Registers three person screens with the storyboard, two of them under explicit ids, together
 * with the nibs of two cells; opening a screen by its id relies on this having run.
 */
#include "chat/PersonScreens.h"

#include <memory>

#include "chat/FansAndFocusCell.h"
#include "chat/FansViewController.h"
#include "chat/FocusViewController.h"
#include "chat/PersonInfoViewController.h"
#include "ui/PersonBtnTableViewCell.h"

void registerPersonScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen<PersonInfoViewController>();
    // The profile tab opens the two lists by these ids.
    storyboard.registerScreen<FansViewController>("FansViewController");
    storyboard.registerScreen<FocusViewController>("FocusViewController");
    PersonBtnTableViewCell::registerNib();
    FansAndFocusCell::registerNib();
}
