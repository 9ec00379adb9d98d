/*
 * Reads the text of a stored track in two stages: rowsOf parses it into JSON rows, and recordsOf
 * turns the object rows into typed records through recordOf. isPositioned then tells whether a
 * record can be drawn as a point.
 */
#include "runs/TrackRowReader.h"

#include <cstdint>

#include "kit/foundation/Log.h"
#include "runs/ClampedNumber.h"

kit::Value::Array TrackRowReader::rowsOf(const kit::Value& recordText) {
    kit::Value parsed = kit::Value::parseJson(recordText.text());
    if (!parsed.isArray()) {
        kit::Log::line("run track: the stored track is not a list of rows");
        return {};
    }
    return parsed.array();
}

std::vector<SportsDiaryRecordInfo> TrackRowReader::recordsOf(const kit::Value::Array& rows) {
    std::vector<SportsDiaryRecordInfo> records;
    // The row count is only an upper limit, as rows that are not objects are skipped. Indexes can
    // therefore differ: of object, number, object, the third row becomes record 1.
    records.reserve(rows.size());
    for (const kit::Value& row : rows) {
        if (row.isDictionary()) {
            records.push_back(recordOf(row));
        }
    }
    return records;
}

SportsDiaryRecordInfo TrackRowReader::recordOf(const kit::Value& row) {
    SportsDiaryRecordInfo record;
    // Clamped instead of cast, so an id of 3000000000 becomes 2147483647 and does not wrap to a
    // negative number.
    record.recordID = ClampedNumber::of<std::int32_t>(row["id"].intValue());
    record.isPause = ClampedNumber::of<std::int32_t>(row["isPause"].intValue());
    record.lastPlace = row["lastPlace"].text();
    record.lastTime = row["lastTime"].intValue();
    record.lat = row["lat"].floatValue();
    record.lon = row["lon"].floatValue();
    record.spare1 = row["spare1"].text();
    // The run id may come as a double; it is whole milliseconds.
    record.sportCode = ClampedNumber::of<std::int64_t>(row["sportCode"].floatValue());
    record.sumLoc = row["sumLoc"].floatValue();
    return record;
}

// One coordinate other than zero is enough: a point on the equator, at latitude 0 and longitude
// 10, still counts.
bool TrackRowReader::isPositioned(const SportsDiaryRecordInfo& row) {
    return row.lat.floatValue() != 0 || row.lon.floatValue() != 0;
}
