/*
 * Collects the stop rows of runs still marked unconfirmed, and clears a mark once its run is
 * confirmed. Each collection first moves a mark left in the user defaults into the table, so that
 * run is found in the same pass.
 */
#include "runs/UnconfirmedRuns.h"

#include <optional>

#include "kit/foundation/Log.h"
#include "kit/foundation/UserDefaults.h"
#include "runs/RunRecorder.h"

UnconfirmedRuns::UnconfirmedRuns(std::shared_ptr<SKDatabase> database) : database_(std::move(database)) {}

SKDatabase::Records UnconfirmedRuns::stopRowsOf(const std::string& userId) {
    SKDatabase::Records stopRows;
    if (!database_) {
        return stopRows;
    }
    adoptLegacyMark();
    // A failed read counts as an empty list; the marks stay in the table for the next call.
    for (std::int64_t runId : database_->selectUnconfirmedRuns().value_or(std::vector<std::int64_t>{})) {
        auto rows = database_->selectAllSportsDiaryRecordFromTable(SKDatabase::trackTable, runId);
        // A failed read must stay apart from an empty result: the first keeps the mark, the second
        // removes it, and mixing them up would lose a run.
        if (!rows) {
            continue;
        }
        if (rows->empty()) {
            database_->markConfirmed(runId);
            continue;
        }
        const std::optional<std::string> owner = database_->selectOwnerOfRun(runId);
        if (!owner) {
            kit::Log::line(
                "run upload: an unconfirmed run names no user exactly; it is kept, offered to no one");
            continue;
        }
        // The list is not empty here, so back() is valid. Only the last row tells whether the run
        // has stopped.
        auto& last = rows->back();
        if (*owner == userId && last->isPause.intValue() == RunRecorder::notRunning) {
            last->userId = userId;
            stopRows.push_back(last);
        }
    }
    return stopRows;
}

void UnconfirmedRuns::confirm(std::int64_t runId) {
    // With no database the confirmation is logged as lost, just like a failed write.
    if (!database_ || !database_->markConfirmed(runId)) {
        kit::Log::line("run upload: the confirmation of a run could not be kept");
    }
}

// Uses database_ without a check, so it may be called only after the null test in stopRowsOf.
void UnconfirmedRuns::adoptLegacyMark() {
    auto& defaults = kit::UserDefaults::standardUserDefaults();
    const std::int64_t runId = defaults.integerForKey(legacyKey);
    // Zero stands for no mark, which is also what a missing key reads as.
    if (runId == 0) {
        return;
    }
    // The default goes only once the table holds the mark.
    if (database_->markUnconfirmed(runId)) {
        defaults.removeObjectForKey(legacyKey);
    }
}
