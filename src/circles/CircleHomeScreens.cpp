/*
 * Registers five circle screens, then the push segues that leave two of them, then the nibs they
 * need. Each segue is registered with its source screen's id, its own id and the id of its
 * destination. The description editor is a destination of both the details and the creation
 * screen.
 */
#include "circles/CircleHomeScreens.h"

#include <memory>

#include "circles/GuildBrieflyTableViewCell.h"
#include "circles/GuildBrieflyViewController.h"
#include "circles/GuildCreateTypeViewController.h"
#include "circles/GuildCreateViewController.h"
#include "circles/GuildDetailsViewController.h"
#include "circles/GuildNameTableViewCell.h"
#include "circles/GuildPlaceTableViewCell.h"
#include "circles/GuildTilteTableViewCell.h"
#include "circles/MineGuildViewController.h"
#include "circles/RecordShareView.h"
#include "kit/ui/Nib.h"

void registerCircleHomeScreens(kit::Storyboard& storyboard) {
    using Kind = kit::Storyboard::SegueKind;
    // No id is passed here, while the segues below name these screens by storyboardIdentifier, so
    // that constant has to be the id they are registered under.
    storyboard.registerScreen<GuildDetailsViewController>();
    storyboard.registerScreen<GuildCreateViewController>();
    storyboard.registerScreen<GuildCreateTypeViewController>();
    storyboard.registerScreen<GuildBrieflyViewController>();
    storyboard.registerScreen<MineGuildViewController>();

    const char* details = GuildDetailsViewController::storyboardIdentifier;
    // Quoted destinations are screens this function does not register; the member and verify
    // screens come from registerCircleMemberScreens. A misspelt quoted id still compiles, unlike a
    // misspelt constant.
    storyboard.registerSegue(details, GuildDetailsViewController::membersSegue, "GuildMemberViewController",
                             Kind::Push);
    storyboard.registerSegue(details, GuildDetailsViewController::verifySegue, "GuildVerifyViewController",
                             Kind::Push);
    storyboard.registerSegue(details, GuildDetailsViewController::brieflySegue,
                             GuildBrieflyViewController::storyboardIdentifier, Kind::Push);
    storyboard.registerSegue(details, GuildDetailsViewController::topicSegue, "TopicDetailsViewController",
                             Kind::Push);
    storyboard.registerSegue(details, GuildDetailsViewController::chatRoomSegue, "ChatRoomViewController",
                             Kind::Push);
    const char* create = GuildCreateViewController::storyboardIdentifier;
    // This brieflySegue is the creation screen's own constant, separate from the details screen's,
    // so it must be paired with the create id.
    storyboard.registerSegue(create, GuildCreateViewController::brieflySegue,
                             GuildBrieflyViewController::storyboardIdentifier, Kind::Push);
    storyboard.registerSegue(create, GuildCreateViewController::typeSegue,
                             GuildCreateTypeViewController::storyboardIdentifier, Kind::Push);

    GuildNameTableViewCell::registerNib();
    GuildBrieflyTableViewCell::registerNib();
    GuildTilteTableViewCell::registerNib();
    GuildPlaceTableViewCell::registerNib();
    // Pairs the nib name with the function that builds the view, the same form
    // GuildBrieflyTableViewCell::registerNib uses for its cell.
    kit::Nib::registerNib(RecordShareView::nibName, &RecordShareView::makeFromNib);
}
