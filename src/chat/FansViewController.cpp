/*
 * Sets up the shared follow list for a user's fans, asking for 12 rows at a time and hiding the
 * follow button on the current user's own row.
 */
#include "chat/FansViewController.h"

FansViewController::FansViewController()
    : FollowListViewController(
          {"FansViewController", "fansTab", "getFansList", 12, "follows", "requestSelfFans", true}) {}
