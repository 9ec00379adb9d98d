#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/services/Location.h"
#include "records/SportsDiaryRecordInfo.h"
#include "runs/RunStepAccount.h"
#include "runs/TrackMeter.h"
#include "store/SKDatabase.h"

// The run being recorded: its state from Go to stop and its rows in the run-track table, one
// per accepted fix and one at every pause, continue and stop. The rows are the run: they
// survive a kill and are what the upload sends. Knows no screen: the latest fix and the clock
// are handed in with each row. Main thread only.
class RunRecorder {
  public:
    // isPause: no run in progress (also written into the stop row).
    static constexpr std::int32_t notRunning = 100;

    // What a row records besides the run's state.
    struct Reading {
        // The latest fix delivered, accepted or not.
        std::optional<kit::Location> fix;
        // The run clock.
        double clockSeconds = 0;
    };

    explicit RunRecorder(std::shared_ptr<SKDatabase> database);

    // Go: a new run starts from no steps, no restored rows and no distance or time.
    void beginRun();
    // End of the countdown: a resumed run keeps the id of its rows; a new run is named by its
    // start.
    void fixRunId();
    void startTracking();
    void pause(const Reading& reading);
    void continueRun(const Reading& reading);
    // Writes the stop row with the mark that the run waits for the server, and ends the run.
    void stop(const Reading& reading);
    // Closes the running segment's steps (a second after a pause, or at continue and stop).
    void closeSegment();

    // The row for the state now; only a fix's row carries the kilometre flag.
    SportsDiaryRecordInfo rowFor(const Reading& reading, std::int32_t kilometreFlag = 0);
    void writeRow(const Reading& reading, std::int32_t kilometreFlag = 0);
    // The logged-in user's newest row whatever its run (the stop row right after a stop). Rows of
    // other users written since, after a logout, do not hide it.
    std::shared_ptr<SportsDiaryRecordInfo> lastRow() const;
    std::shared_ptr<SportsDiaryRecordInfo> lastRowOf(const std::string& userId) const;
    SKDatabase::Records rowsOf(std::int64_t runId) const;
    // The user's newest row is of a run that was never stopped.
    bool hasUnfinishedRunOf(const std::string& userId) const;

    // Takes the logged-in user's unfinished run up again: its rows, positions and steps. Its last
    // row, or nothing when the user has none.
    std::shared_ptr<SportsDiaryRecordInfo> restoreLastRun();
    // The distance and clock of the run whose last row is given.
    void restoreFigures(const SportsDiaryRecordInfo& last);
    // Rows written before the first fix hold no position and are left out.
    static std::vector<kit::Location> locationsFromSportRecords(const SKDatabase::Records& rows);

    std::int32_t isPause = notRunning;
    bool isRunning = false;
    bool isResume = false;
    std::int64_t startTimeTamp = 0;
    // The run clock at the last accepted fix.
    double sumTime = 0;
    RunStepAccount steps;
    TrackMeter meter;
    // Rows of a resumed run, dropped by the next new run and by stop.
    SKDatabase::Records arraySportRecord;

  private:
    static RunStepAccount::Count stepCount();

    std::shared_ptr<SKDatabase> database_;
};
