#include "runs/RunUploadCommand.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "net/XmlCommand.h"

namespace {

// Filled in place row after row: the keys stay, so a long run costs no tree of its own.
void fill(nlohmann::json& object, const SportsDiaryRecordInfo& row) {
    object["id"] = row.recordID.intValue();
    object["sportCode"] = row.sportCode.intValue();
    object["userId"] = row.userId.text();
    object["lat"] = row.lat.floatValue();
    object["lon"] = row.lon.floatValue();
    object["isPause"] = row.isPause.intValue();
    object["sumLoc"] = row.sumLoc.floatValue();
    object["lastTime"] = row.lastTime.intValue();
    object["lastPlace"] = row.lastPlace.text();
    object["sumTime"] = row.sumTime.intValue();
    object["spare1"] = row.spare1.text();
    object["spare2"] = row.spare2.text();
    object["spare3"] = row.spare3.text();
    object["spare4"] = row.spare4.text();
}

std::string sixDecimals(double metres) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", metres);
    return text;
}

}  // namespace

std::string RunUploadCommand::recordText(const SKDatabase::Records& rows) {
    nlohmann::json object = nlohmann::json::object();
    // Rows come to about 250 bytes each; one allocation spares a long run its copies.
    constexpr std::size_t bytesPerRow = 256;
    std::string text;
    text.reserve(rows.size() * bytesPerRow + 2);
    text += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        fill(object, *rows[i]);
        if (i > 0) {
            text += ',';
        }
        // Bytes that are not UTF-8 are replaced rather than failing the whole run.
        text += object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text += ']';
    // The compact form differs from the indented one only by the line feeds and blanks dropped here.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
               text.end());
    return text;
}

std::string RunUploadCommand::commandText(const kit::Value& userId, const SportsDiaryRecordInfo& stopRow,
                                          const std::string& record) {
    return XmlCommand(opType)
        .field("userId", userId)
        .field("startTime", stopRow.sportCode.intValue())
        .field("endTime", stopRow.lastTime.intValue())
        .field("runTime", stopRow.sumTime.intValue())
        .field("runStart", "")
        .field("runEnd", "")
        .field("distance", sixDecimals(stopRow.sumLoc.floatValue()))
        .field("record", record)
        .text();
}
