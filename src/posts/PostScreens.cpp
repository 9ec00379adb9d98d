/*
 * Registers the post screen and the reply floor, the push segues that leave them and the cells for
 * their rows and supporters. The floor is reached from the post screen, and both can lead on to a
 * person.
 */
#include "posts/PostScreens.h"

#include <memory>

#include "posts/EditTableViewCell.h"
#include "posts/NoteSupportTableViewCell.h"
#include "posts/SupportCell.h"
#include "posts/TopicFloorViewController.h"
#include "posts/TopicNoteReplyViewController.h"
#include "posts/TopicReplyTableViewCell.h"

void registerPostScreens(kit::Storyboard& storyboard) {
    using Kind = kit::Storyboard::SegueKind;
    const char* post = TopicNoteReplyViewController::storyboardIdentifier;
    const char* floor = TopicFloorViewController::storyboardIdentifier;
    storyboard.registerScreen<TopicNoteReplyViewController>(post);
    storyboard.registerScreen<TopicFloorViewController>(floor);
    // Both ends of this segue are registered just above. The person and supporters screens are
    // named by strings instead, which must match the identifiers they are registered under.
    storyboard.registerSegue(post, TopicNoteReplyViewController::floorSegue, floor, Kind::Push);
    storyboard.registerSegue(post, TopicNoteReplyViewController::personSegue, "PersonInfoViewController",
                             Kind::Push);
    storyboard.registerSegue(post, TopicNoteReplyViewController::supportSegue, "TopicSupportViewController",
                             Kind::Push);
    storyboard.registerSegue(floor, TopicFloorViewController::personSegue, "PersonInfoViewController",
                             Kind::Push);
    EditTableViewCell::registerNib();
    TopicReplyTableViewCell::registerNib();
    NoteSupportTableViewCell::registerNib();
    SupportCell::registerNib();
}
