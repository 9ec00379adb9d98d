#include "runs/TrackRowReader.h"

#include <cmath>
#include <cstdint>

#include "kit/foundation/Log.h"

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
    record.recordID = static_cast<std::int32_t>(row["id"].intValue());
    record.isPause = static_cast<std::int32_t>(row["isPause"].intValue());
    record.lastPlace = row["lastPlace"].text();
    record.lastTime = row["lastTime"].intValue();
    record.lat = row["lat"].floatValue();
    record.lon = row["lon"].floatValue();
    record.spare1 = row["spare1"].text();
    // The run id may come as a double; it is whole milliseconds.
    double sportCode = row["sportCode"].floatValue();
    record.sportCode = std::isfinite(sportCode) ? static_cast<std::int64_t>(sportCode) : std::int64_t{0};
    record.sumLoc = row["sumLoc"].floatValue();
    return record;
}
