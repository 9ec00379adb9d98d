#pragma once

#include "kit/foundation/Fields.h"

// One row of the run-track table. `startPlace` has no column and stays as made.
struct SportsDiaryRecordInfo {
    KIT_FIELDS(SportsDiaryRecordInfo, recordID, sportCode, userId, lat, lon, isPause, sumLoc, lastTime,
               startPlace, lastPlace, sumTime, spare1, spare2, spare3, spare4)

    // Numbers start at 0 and texts empty, never nil.
    SportsDiaryRecordInfo()
        : recordID(0),
          sportCode(0),
          userId(""),
          lat(0.0),
          lon(0.0),
          isPause(0),
          sumLoc(0.0),
          lastTime(0),
          startPlace(""),
          lastPlace(""),
          sumTime(0),
          spare1(""),
          spare2(""),
          spare3(""),
          spare4("") {}
};
