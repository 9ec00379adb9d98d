#pragma once

#include "kit/foundation/Fields.h"

// One activity of a list reply; the field names are the server's, spelling included.
struct ActivityInfo {
    KIT_FIELDS(ActivityInfo, rt, acitivity, acitivityId, endTime, price, realPrice, smallUrl, startTime,
               state, applyAble, isOver, url, activityName, attend)
};
