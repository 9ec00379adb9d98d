#pragma once

#include "kit/foundation/Fields.h"

// One activity of a list reply; the field names are the server's, spelling included.
struct ActivityInfo {
    KIT_FIELDS(ActivityInfo, rt, acitivity, acitivityId, endTime, price, realPrice, smallUrl, startTime,
               state, applyAble, isOver, url, activityName, attend)

    // The `state` of an activity the user has signed up for.
    static constexpr const char* joinedState = "1";
};
