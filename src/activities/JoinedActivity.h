#pragma once

#include <memory>
#include <vector>

#include "activities/ActivityInfo.h"

// Whether the current user has joined an activity, for every screen that shows it. The list's
// `state` says so, or a sign-up of it was paid, or accepted free, since this user logged in: a
// list fetched again before the server recorded that sign-up still says not joined.
class JoinedActivity {
  public:
    enum class Joined { no, byList, thisLogin };

    static Joined of(const ActivityInfo& activity);
    static bool isJoined(const ActivityInfo& activity) { return of(activity) != Joined::no; }
    // The activities joined since this user logged in: the paid ones, then the free ones.
    static std::vector<std::shared_ptr<ActivityInfo>> joinedThisLogin();
};
