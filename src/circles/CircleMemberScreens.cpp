/*
 * Registers the member and verify screens, a push segue from each to the person page, and the
 * member cell's nib.
 */
#include "circles/CircleMemberScreens.h"

#include <memory>

#include "circles/GuildMemberViewController.h"
#include "circles/GuildVerifyViewController.h"
#include "ui/ZQMemberTableViewCell.h"

void registerCircleMemberScreens(kit::Storyboard& storyboard) {
    using Kind = kit::Storyboard::SegueKind;
    storyboard.registerScreen<GuildMemberViewController>();
    storyboard.registerScreen<GuildVerifyViewController>();
    // The destination is registered by registerPersonScreens, so this route and the next work only
    // if that function has run too.
    storyboard.registerSegue(GuildMemberViewController::storyboardIdentifier,
                             GuildMemberViewController::personSegue, "PersonInfoViewController", Kind::Push);
    storyboard.registerSegue(GuildVerifyViewController::storyboardIdentifier,
                             GuildVerifyViewController::personSegue, "PersonInfoViewController", Kind::Push);
    ZQMemberTableViewCell::registerNib();
}
