#pragma once

#include "kit/foundation/Fields.h"

// The summary of one stored run as the server sends it: the reply to a run upload, a row of the
// run diary, and what the run-details screen shows. `distance` is in metres; the display texts
// are the server's and are shown as they came.
struct ZQSportInfo {
    KIT_FIELDS(ZQSportInfo, runSpeed, runStart, distance, sportId, endRunTime, runEnd, userId, startRunTime,
               calorie, yearTime, runTime, paces, rt)
};
