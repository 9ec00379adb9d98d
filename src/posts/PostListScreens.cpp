/*
 * Registers the post list and the supporters list, the push segues that leave them and the row
 * cells they need. Some segue targets are plain strings, which have to match the identifiers their
 * screens are registered under.
 */
#include "posts/PostListScreens.h"

#include <memory>

#include "posts/TopicDetailTableViewCell.h"
#include "posts/TopicDetailsViewController.h"
#include "posts/TopicNoteViewController.h"
#include "posts/TopicSupportViewController.h"
#include "ui/ZQMemberTableViewCell.h"

void registerPostListScreens(kit::Storyboard& storyboard) {
    using Kind = kit::Storyboard::SegueKind;
    const char* list = TopicDetailsViewController::storyboardIdentifier;
    storyboard.registerScreen<TopicDetailsViewController>(list);
    // Naming the target by a string spares this code the reply screen's header, but a change of
    // that screen's identifier has to be repeated here.
    storyboard.registerSegue(list, TopicDetailsViewController::postSegue, "TopicNoteReplyViewController",
                             Kind::Push);
    // The composer prepares itself from this screen once it exists.
    storyboard.registerSegue(list, TopicDetailsViewController::composerSegue,
                             TopicNoteViewController::storyboardIdentifier, Kind::Push);
    storyboard.registerSegue(list, TopicDetailsViewController::personSegue, "PersonInfoViewController",
                             Kind::Push);
    storyboard.registerSegue(list, TopicDetailsViewController::detailsSegue, "GuildDetailsViewController",
                             Kind::Push);
    TopicDetailTableViewCell::registerNib();

    const char* supporters = TopicSupportViewController::storyboardIdentifier;
    storyboard.registerScreen<TopicSupportViewController>(supporters);
    // A segue is registered for its source screen, so the person screen needs an entry here
    // besides the post list's.
    storyboard.registerSegue(supporters, TopicSupportViewController::personSegue, "PersonInfoViewController",
                             Kind::Push);
    // The supporter rows are the circle member rows; registering here keeps the list whole
    // whatever order the groups register in.
    ZQMemberTableViewCell::registerNib();
}
