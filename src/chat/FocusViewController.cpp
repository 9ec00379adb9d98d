/*
 * Sets up the shared follow list for the people a user follows, asking for 1000 rows at a time and
 * hiding no row's follow button.
 */
#include "chat/FocusViewController.h"

FocusViewController::FocusViewController()
    : FollowListViewController({"FocusViewController", "focusTab", "getFollowsList", 1000, "followUsers",
                                "requestSelfFollows", false}) {}
