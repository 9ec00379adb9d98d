/*
 * Combines the list's own state with the paid and free sign-ups kept since login; the list is
 * asked first, so byList wins when both apply.
 */
#include "activities/JoinedActivity.h"

#include "activities/ActivityOrder.h"
#include "activities/FreeSignUp.h"

JoinedActivity::Joined JoinedActivity::of(const ActivityInfo& activity) {
    if (activity.state.intValue() == 1) {
        return Joined::byList;
    }
    const kit::Value& id = activity.acitivityId;
    // An empty id names no activity and is never looked up.
    if (!id.isEmptyText() && (ActivityOrder::isPaid(id) || FreeSignUp::isAccepted(id))) {
        return Joined::thisLogin;
    }
    return Joined::no;
}

std::vector<std::shared_ptr<ActivityInfo>> JoinedActivity::joinedThisLogin() {
    std::vector<std::shared_ptr<ActivityInfo>> joined = ActivityOrder::paidActivities();
    // Appended without a check for duplicates.
    for (auto& accepted : FreeSignUp::acceptedActivities()) {
        joined.push_back(std::move(accepted));
    }
    return joined;
}
