/*
 * Keeps the state of one run and writes it row by row to the track table. A new run passes through
 * beginRun(), fixRunId() and startTracking(), then through pauses and continues to stop(). Every
 * row is built by rowFor() from the shared state (isPause, meter, steps, startTimeTamp), so that
 * state has to be updated before the row is written. An unfinished run is recognised by its newest
 * row and read back by restoreLastRun() and restoreFigures().
 */
#include "runs/RunRecorder.h"

#include <cmath>
#include <cstdio>

#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "runs/StepCounter.h"
#include "runs/TrackRowReader.h"
#include "store/ZQFileCenter.h"

namespace {

std::int64_t wholeMillisecondsNow() {
    // The seconds are cut before scaling, so the result is a multiple of 1000: 12.7 s gives 12000.
    // Rows written within the same second share their lastTime.
    return static_cast<std::int64_t>(std::floor(kit::RunLoop::main().now())) * 1000;
}

std::string altitudeText(double metres) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", metres);
    return text;
}

// A field added to the row type reaches the table only if it is listed here as well.
kit::Value columnsOf(const SportsDiaryRecordInfo& row) {
    return kit::Value(kit::Value::Dictionary{
        {"sportCode", row.sportCode},
        {"userId", row.userId},
        {"lat", row.lat},
        {"lon", row.lon},
        {"isPause", row.isPause},
        {"sumLoc", row.sumLoc},
        {"lastTime", row.lastTime},
        {"lastPlace", row.lastPlace},
        {"sumTime", row.sumTime},
        {"spare1", row.spare1},
        {"spare2", row.spare2},
        {"spare3", row.spare3},
        {"spare4", row.spare4},
    });
}

}  // namespace

RunRecorder::RunRecorder(std::shared_ptr<SKDatabase> database) : database_(std::move(database)) {}

void RunRecorder::beginRun() {
    steps.beginRun(stepCount(), isResume);
    // A resumed run skips this, because its rows, distance and clock come from the restore methods
    // and would be lost.
    if (!isResume) {
        arraySportRecord.clear();
        // A new run is measured from its own first fix, not from where the last run ended.
        meter.restart();
        sumTime = 0;
    }
}

void RunRecorder::fixRunId() {
    auto last = lastRow();
    // The old id is taken only while isPause differs from notRunning. A caller resuming a run must
    // therefore have set isPause already, and startTracking(), which sets it to 0, has to come
    // after this call, or a new run would join the rows of the last one.
    startTimeTamp = last && isPause != notRunning ? last->sportCode.intValue() : wholeMillisecondsNow();
}

void RunRecorder::startTracking() {
    isRunning = true;
    isPause = 0;
}

void RunRecorder::pause(const Reading& reading) {
    // Set before the row is written, since rowFor() copies it into the row.
    isPause = 1;
    isRunning = true;
    writeRow(reading);
}

void RunRecorder::continueRun(const Reading& reading) {
    isPause = 0;
    // A continue within the second after the pause closes the paused segment first.
    closeSegment();
    steps.beginSegment(stepCount());
    writeRow(reading);
    isRunning = true;
}

void RunRecorder::stop(const Reading& reading) {
    // The stop row has to carry this value: hasUnfinishedRunOf() looks for it in the newest row.
    // If the insert below fails, the state is still reset, but the run goes on counting as
    // unfinished.
    isPause = notRunning;
    // A stop within the second after the pause keeps the last segment's steps.
    closeSegment();
    if (!database_ ||
        !database_->insertDictionaryMarkingUnconfirmed(columnsOf(rowFor(reading)), SKDatabase::trackTable)) {
        kit::Log::line("run recorder: the stop row was not written");
    }
    isRunning = false;
    isResume = false;
    arraySportRecord.clear();
}

void RunRecorder::closeSegment() {
    steps.endSegment(stepCount());
}

SportsDiaryRecordInfo RunRecorder::rowFor(const Reading& reading, std::int32_t kilometreFlag) {
    SportsDiaryRecordInfo row;
    row.sportCode = static_cast<long long>(startTimeTamp);
    row.userId = ZQFileCenter::sharedFileCenter().currentUserId().text();
    // Without a fix the position keeps the row type's defaults and the altitude is written as
    // "0.0".
    if (reading.fix) {
        row.lat = reading.fix->coordinate.latitude;
        row.lon = reading.fix->coordinate.longitude;
    }
    row.isPause = isPause;
    row.sumLoc = meter.sumDistance;
    row.lastTime = static_cast<long long>(wholeMillisecondsNow());
    row.lastPlace = "";
    // Whole milliseconds, the rest cut off: 12.3456 s is stored as 12345.
    row.sumTime = static_cast<long long>(reading.clockSeconds * 1000);
    row.spare1 = std::to_string(kilometreFlag);
    row.spare2 = altitudeText(reading.fix ? reading.fix->altitude : 0.0);
    row.spare3 = std::to_string(steps.stepsSoFar(stepCount()));
    row.spare4 = "";
    return row;
}

void RunRecorder::writeRow(const Reading& reading, std::int32_t kilometreFlag) {
    if (!database_ ||
        !database_->insertDictionary(columnsOf(rowFor(reading, kilometreFlag)), SKDatabase::trackTable)) {
        kit::Log::line("run recorder: a track row was not written");
    }
}

std::shared_ptr<SportsDiaryRecordInfo> RunRecorder::lastRow() const {
    return lastRowOf(ZQFileCenter::sharedFileCenter().currentUserId().text());
}

std::shared_ptr<SportsDiaryRecordInfo> RunRecorder::lastRowOf(const std::string& userId) const {
    return database_ ? database_->selectLastSportsDiaryRecordOfUser(SKDatabase::trackTable, userId) : nullptr;
}

SKDatabase::Records RunRecorder::rowsOf(std::int64_t runId) const {
    // A failed query and a run without rows both come back as an empty list.
    return database_ ? database_->selectAllSportsDiaryRecordFromTable(SKDatabase::trackTable, runId)
                           .value_or(SKDatabase::Records{})
                     : SKDatabase::Records{};
}

bool RunRecorder::hasUnfinishedRunOf(const std::string& userId) const {
    auto last = lastRowOf(userId);
    return last && last->isPause.intValue() != notRunning;
}

// Brings back steps, rows and positions only. Distance and clock need restoreFigures() with the
// returned row, and the run's flags and id are left as they are.
std::shared_ptr<SportsDiaryRecordInfo> RunRecorder::restoreLastRun() {
    auto last = lastRow();
    if (!last) {
        return nullptr;
    }
    // A row without a step text counts as 0 steps.
    steps.stepNumbers = last->spare3.isEmptyText() ? 0 : last->spare3.intValue();
    arraySportRecord = rowsOf(last->sportCode.intValue());
    meter.locationArrayM = locationsFromSportRecords(arraySportRecord);
    return last;
}

void RunRecorder::restoreFigures(const SportsDiaryRecordInfo& last) {
    meter.sumDistance = last.sumLoc.floatValue();
    // The division is done in integers, so the clock resumes on a whole second: 65400 gives 65.
    sumTime = static_cast<double>(last.sumTime.intValue() / 1000);
}

std::vector<kit::Location> RunRecorder::locationsFromSportRecords(const SKDatabase::Records& rows) {
    std::vector<kit::Location> locations;
    locations.reserve(rows.size());
    for (const auto& row : rows) {
        if (TrackRowReader::isPositioned(*row)) {
            kit::Location location;
            // Only the coordinate is filled in; the other fields of a restored location keep their
            // defaults.
            location.coordinate = {row->lat.floatValue(), row->lon.floatValue()};
            locations.push_back(location);
        }
    }
    return locations;
}

RunStepAccount::Count RunRecorder::stepCount() {
    return StepCounter::defaultStepCounter().count();
}
