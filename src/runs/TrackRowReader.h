#pragma once

#include <vector>

#include "kit/foundation/Value.h"
#include "records/SportsDiaryRecordInfo.h"

// Turns the track rows a stored run comes back with into run-track records. Values may arrive
// as JSON numbers or as numeric JSON strings; both read the same, and numbers out of an
// integer column's range clamp.
class TrackRowReader {
  public:
    // The rows of the reply's `record` text, in order; none when it is not a JSON array.
    static kit::Value::Array rowsOf(const kit::Value& recordText);
    // The rows that are objects, as records; anything else in the array is no row.
    static std::vector<SportsDiaryRecordInfo> recordsOf(const kit::Value::Array& rows);
    static SportsDiaryRecordInfo recordOf(const kit::Value& row);
    // A row written before the run's first fix stands at 0, 0 and is no point of the track.
    static bool isPositioned(const SportsDiaryRecordInfo& row);
};
