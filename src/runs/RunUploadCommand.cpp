/*
 * Builds the upload text of a run in two steps: recordText writes the rows as a JSON array, and
 * commandText places that array as a single field beside the stop row's figures. The helpers
 * append to one shared string instead of returning pieces, which saves copies on long runs. Row
 * numbers go through to_chars, which ignores the locale, so their decimal separator is a dot
 * everywhere.
 */
#include "runs/RunUploadCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "net/XmlCommand.h"

namespace {

// The row texts are mostly plain ASCII: copied as they are; anything else goes through the JSON
// library's own escaping (bytes that are not UTF-8 are replaced rather than failing the run).
void appendText(std::string& out, const std::string& text) {
    // Bytes from 0x80 up are negative where char is signed and fail the first test; where it is
    // unsigned they fail the second. Either way, text beyond ASCII takes the JSON route.
    bool plain = std::all_of(text.begin(), text.end(),
                             [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

void appendNumber(std::string& out, double number) {
    // JSON has no notation for infinity or NaN, so null keeps the array parseable.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // The shortest text that reads back as the same double has at most 24 characters, so the
    // conversion can't run out of room.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.append(buffer, end);
}

void appendNumber(std::string& out, std::int64_t number) {
    // The longest case, the smallest 64-bit value, takes 20 characters with its sign.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.append(buffer, end);
}

// One row as compact JSON, written directly (a long run is thousands of rows): no blank between
// tokens, every text whole.
void appendRow(std::string& out, const SportsDiaryRecordInfo& row) {
    out += "{\"id\":";
    appendNumber(out, row.recordID.intValue());
    out += ",\"sportCode\":";
    appendNumber(out, row.sportCode.intValue());
    out += ",\"userId\":";
    appendText(out, row.userId.text());
    out += ",\"lat\":";
    appendNumber(out, row.lat.floatValue());
    out += ",\"lon\":";
    appendNumber(out, row.lon.floatValue());
    out += ",\"isPause\":";
    appendNumber(out, row.isPause.intValue());
    out += ",\"sumLoc\":";
    appendNumber(out, row.sumLoc.floatValue());
    out += ",\"lastTime\":";
    appendNumber(out, row.lastTime.intValue());
    out += ",\"lastPlace\":";
    appendText(out, row.lastPlace.text());
    out += ",\"sumTime\":";
    appendNumber(out, row.sumTime.intValue());
    // Pointers spare copying the four values, and each key already carries its comma, quotes and
    // colon.
    const std::pair<const char*, const kit::Value*> spares[] = {{",\"spare1\":", &row.spare1},
                                                                {",\"spare2\":", &row.spare2},
                                                                {",\"spare3\":", &row.spare3},
                                                                {",\"spare4\":", &row.spare4}};
    for (const auto& [key, value] : spares) {
        out += key;
        appendText(out, value->text());
    }
    out += '}';
}

std::string sixDecimals(double metres) {
    // Six decimals are written even for round values: 1234.5 becomes 1234.500000.
    char text[64];
    std::snprintf(text, sizeof text, "%f", metres);
    return text;
}

}  // namespace

std::string RunUploadCommand::recordText(const SKDatabase::Records& rows) {
    // Rows come to about 250 bytes each; one allocation spares a long run its copies.
    constexpr std::size_t bytesPerRow = 256;
    std::string text;
    // The extra 2 is for the brackets. The size is only an estimate, and the string still grows if
    // rows turn out longer.
    text.reserve(rows.size() * bytesPerRow + 2);
    text += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        appendRow(text, *rows[i]);
    }
    text += ']';
    return text;
}

std::string RunUploadCommand::commandText(const kit::Value& userId, const SportsDiaryRecordInfo& stopRow,
                                          const std::string& record) {
    // The run's sportCode is sent as its start time, so the two must stay the same number.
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
