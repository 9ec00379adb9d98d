/*
 * Registers four screens, the push segues that leave them and three cell nibs. The segues sit in a
 * local table that one loop registers, so a new push route is one more row. Some destinations
 * belong to other registration functions, such as registerCircleHomeScreens and
 * registerPersonScreens, and are named by text alone.
 */
#include "circles/CircleHubScreens.h"

#include <memory>

#include "circles/GuildInteractionViewController.h"
#include "circles/GuildRootTableViewCell.h"
#include "circles/GuildRootViewController.h"
#include "circles/GuildSearchViewController.h"
#include "circles/GuildTypeTableViewCell.h"
#include "circles/GuildTypeViewController.h"
#include "kit/ui/Nib.h"
#include "ui/GuildInteractionCell.h"

namespace {

// Both ids name screens that registerCircleHomeScreens registers. They are written out as text, so
// they must be kept equal to the ids used there.
constexpr const char* circleHome = "GuildDetailsViewController";
constexpr const char* circleCreation = "GuildCreateViewController";

// Needs a Cell with a static nibName and a default constructor; the factory makes a new cell on
// each call.
template <class Cell>
void registerCellNib() {
    kit::Nib::registerNib(Cell::nibName, [] { return std::make_shared<Cell>(); });
}

}  // namespace

void registerCircleHubScreens(kit::Storyboard& storyboard) {
    using Kind = kit::Storyboard::SegueKind;
    using Hub = GuildInteractionViewController;
    using Root = GuildRootViewController;
    storyboard.registerScreen<Hub>();
    storyboard.registerScreen<Root>();
    storyboard.registerScreen<GuildTypeViewController>();
    storyboard.registerScreen<GuildSearchViewController>();

    // Each row pairs a segue id with the storyboard id of the class that declares it. Four classes
    // have their own detailsSegue, all leading to the circle home, so mixing classes within a row
    // would attach the route to the wrong screen.
    const struct {
        const char* source;
        const char* identifier;
        const char* destination;
    } segues[] = {
        {Hub::storyboardIdentifier, Hub::rootSegue, Root::storyboardIdentifier},
        {Hub::storyboardIdentifier, Hub::seekSegue, "SeekTypeViewController"},
        {Hub::storyboardIdentifier, Hub::createSegue, circleCreation},
        {Hub::storyboardIdentifier, Hub::chatSegue, "ChatHomeViewController"},
        {Hub::storyboardIdentifier, Hub::personSegue, "PersonInfoViewController"},
        {Hub::storyboardIdentifier, Hub::detailsSegue, circleHome},
        {Root::storyboardIdentifier, Root::createSegue, circleCreation},
        {Root::storyboardIdentifier, Root::detailsSegue, circleHome},
        {Root::storyboardIdentifier, Root::typeSegue, GuildTypeViewController::storyboardIdentifier},
        {Root::storyboardIdentifier, Root::searchSegue, GuildSearchViewController::storyboardIdentifier},
        {GuildTypeViewController::storyboardIdentifier, GuildTypeViewController::detailsSegue, circleHome},
        {GuildSearchViewController::storyboardIdentifier, GuildSearchViewController::detailsSegue,
         circleHome},
    };
    // Every row is registered as a push; a route of another kind needs its own call or a further
    // column.
    for (const auto& segue : segues) {
        storyboard.registerSegue(segue.source, segue.identifier, segue.destination, Kind::Push);
    }
    registerCellNib<GuildInteractionCell>();
    registerCellNib<GuildRootTableViewCell>();
    registerCellNib<GuildTypeTableViewCell>();
}
