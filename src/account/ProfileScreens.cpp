/*
 * Wires up the profile tab in one call: screen classes under ids, the push segues that join those
 * ids, and the nibs of the table cells.
 */
#include "account/ProfileScreens.h"

#include <memory>

#include "account/MineBottomCell.h"
#include "account/MineBtnCell.h"
#include "account/MineChangeInfoViewController.h"
#include "account/MineChangingViewController.h"
#include "account/MineViewController.h"
#include "ui/MineChangeInfoCell.h"
#include "ui/MineTableViewCell.h"
#include "ui/PersonBtnTableViewCell.h"

namespace {

using Kind = kit::Storyboard::SegueKind;

}  // namespace

void registerProfileScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen<MineViewController>("MineViewController");
    storyboard.registerScreen<MineChangeInfoViewController>("MineChangeInfoViewController");
    storyboard.registerScreen<MineChangingViewController>("MineChangingViewController");
    // Both ends of a segue are plain id strings, so a renamed screen id has to change here too; a
    // mistyped one still compiles.
    storyboard.registerSegue("MineViewController", "goChangeInfo", "MineChangeInfoViewController",
                             Kind::Push);
    storyboard.registerSegue("MineViewController", "goSportJilu", "SportRecordViewController", Kind::Push);
    storyboard.registerSegue("MineViewController", "goMyActivity", "MyActivityViewController", Kind::Push);
    // Leads on from MineChangeInfoViewController, not from the tab, so the changing screen lies
    // two pushes deep.
    storyboard.registerSegue("MineChangeInfoViewController", "goChanging", "MineChangingViewController",
                             Kind::Push);
    // These calls take no storyboard: nibs are registered through the cell classes, apart from the
    // screen ids.
    MineTableViewCell::registerNib();
    MineBtnCell::registerNib();
    MineBottomCell::registerNib();
    MineChangeInfoCell::registerNib();
    PersonBtnTableViewCell::registerNib();
}
