#include "activities/ActivityScreens.h"

#include <memory>

#include "account/MineChangeInfoCell.h"
#include "account/MineTableViewCell.h"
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

namespace {

using Kind = kit::Storyboard::SegueKind;

template <class Screen>
void registerScreen(kit::Storyboard& storyboard, const char* storyboardId) {
    storyboard.registerScreen(storyboardId, [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerActivityScreens(kit::Storyboard& storyboard) {
    registerScreen<ActivityViewController>(storyboard, "ActivityViewController");
    registerScreen<JoinActivityViewController>(storyboard, "JoinActivityViewController");
    registerScreen<ActivityPayViewController>(storyboard, "ActivityPayViewController");
    registerScreen<SetSlefInfoViewController>(storyboard, "SetSlefInfoViewController");
    registerScreen<MyActivityViewController>(storyboard, "MyActivityViewController");
    storyboard.registerSegue("ActivityViewController", "pushToJoinActivity", "JoinActivityViewController",
                             Kind::Push);
    storyboard.registerSegue("JoinActivityViewController", "goJoinSet", "ActivityPayViewController",
                             Kind::Push);
    storyboard.registerSegue("ActivityPayViewController", "goSetSlefInfoView", "SetSlefInfoViewController",
                             Kind::Push);
    storyboard.registerSegue("MyActivityViewController", "mineActivityPushToJoin",
                             "JoinActivityViewController", Kind::Push);
    ActivityHeaderView::registerNib();
    ActivityTableViewCell::registerNib();
    JoinSetTableViewCell::registerNib();
    PayTypeTableViewCell::registerNib();
    MineTitleCell::registerNib();
    // The user's activities reuse the profile's header and row cells.
    MineTableViewCell::registerNib();
    MineChangeInfoCell::registerNib();
}
