/*
 * Registers the activity screens, the push segues between them and the cell and header layouts
 * they use with the storyboard. It holds no state: one call to registerActivityScreens supplies
 * the names that the screens later use to reach each other. From the activities tab the path runs
 * through the activity page and the sign-up form to the field screen, and the user's own
 * activities join it at the activity page.
 */
#include "activities/ActivityScreens.h"

#include <memory>

#include "activities/ActivityHeaderView.h"
#include "activities/ActivityPayViewController.h"
#include "activities/ActivityTableViewCell.h"
#include "activities/ActivityViewController.h"
#include "activities/JoinActivityViewController.h"
#include "activities/JoinSetTableViewCell.h"
#include "activities/MineTitleCell.h"
#include "activities/MyActivityViewController.h"
#include "activities/PayTypeTableViewCell.h"
#include "activities/SetSlefInfoViewController.h"
#include "ui/MineChangeInfoCell.h"
#include "ui/MineTableViewCell.h"

namespace {

using Kind = kit::Storyboard::SegueKind;

}  // namespace

void registerActivityScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen<ActivityViewController>("ActivityViewController");
    storyboard.registerScreen<JoinActivityViewController>("JoinActivityViewController");
    storyboard.registerScreen<ActivityPayViewController>("ActivityPayViewController");
    storyboard.registerScreen<SetSlefInfoViewController>("SetSlefInfoViewController");
    storyboard.registerScreen<MyActivityViewController>("MyActivityViewController");
    // ActivityViewController passes this identifier as a string to performSegueWithIdentifier, so
    // a change on one side only still compiles.
    storyboard.registerSegue("ActivityViewController", "pushToJoinActivity", "JoinActivityViewController",
                             Kind::Push);
    storyboard.registerSegue("JoinActivityViewController", "goJoinSet", "ActivityPayViewController",
                             Kind::Push);
    storyboard.registerSegue("ActivityPayViewController", "goSetSlefInfoView", "SetSlefInfoViewController",
                             Kind::Push);
    // A second way into the same activity page, under its own identifier because it starts from
    // another screen.
    storyboard.registerSegue("MyActivityViewController", "mineActivityPushToJoin",
                             "JoinActivityViewController", Kind::Push);
    // Tables ask for these layouts by nib name, as ActivityViewController does with
    // ActivityTableViewCell::nibName, so they are registered here ahead of any screen's tables.
    ActivityHeaderView::registerNib();
    ActivityTableViewCell::registerNib();
    JoinSetTableViewCell::registerNib();
    PayTypeTableViewCell::registerNib();
    MineTitleCell::registerNib();
    // The user's activities reuse the profile's header and row cells.
    MineTableViewCell::registerNib();
    MineChangeInfoCell::registerNib();
}
