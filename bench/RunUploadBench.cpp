// Stopping a three-hour run: its rows read back and the upload command built, against a bare
// SQLite read of the same rows from the same file.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"
#include "runs/RunUploadCommand.h"
#include "store/SKDatabase.h"

namespace {

constexpr std::int64_t runId = 1462143660000;
// One fix a second for three hours.
constexpr int rowCount = 3 * 60 * 60;

// The rows go in through one transaction: the screen's one-open-per-row writes would make the
// set-up take minutes.
void fillRun(const std::string& path) {
    sqlite3* connection = nullptr;
    sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        connection,
        "INSERT INTO tbRecord (sportCode, userId, lat, lon, isPause, sumLoc, lastTime, lastPlace, "
        "sumTime, spare1, spare2, spare3, spare4) VALUES (?, '1001', ?, ?, ?, ?, ?, '', ?, ?, "
        "'12.3', ?, '')",
        -1, &statement, nullptr);
    for (int i = 0; i < rowCount; ++i) {
        const std::string steps = std::to_string(i * 3);
        sqlite3_bind_int64(statement, 1, runId);
        sqlite3_bind_double(statement, 2, 31.2304 + i * 1e-5);
        sqlite3_bind_double(statement, 3, 121.4737 + i * 1e-5);
        sqlite3_bind_int(statement, 4, i + 1 == rowCount ? 100 : 0);
        sqlite3_bind_double(statement, 5, i * 2.8);
        sqlite3_bind_int64(statement, 6, runId + i * 1000LL);
        sqlite3_bind_int64(statement, 7, i * 1000LL);
        sqlite3_bind_text(statement, 8, i % 360 == 0 ? "1" : "0", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 9, steps.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

SKDatabase& database() {
    static const std::shared_ptr<SKDatabase> instance = [] {
        static const kit::ScratchFolder home("run-upload-bench");
        kit::Sandbox::setHome(home.path());
        auto made = SKDatabase::initWithDynamicFile("contacts.db");
        fillRun(made->docPath().string());
        return made;
    }();
    return *instance;
}

void StopRunUploadCommand(benchmark::State& state) {
    SKDatabase& db = database();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto rows = db.selectAllSportsDiaryRecordFromTable("tbRecord", runId);
        if (!rows || rows->size() != static_cast<std::size_t>(rowCount)) {
            state.SkipWithError("rows missing");
            break;
        }
        auto record = RunUploadCommand::recordText(*rows);
        std::string command = RunUploadCommand::commandText("1001", *rows->back(), record);
        bytes = command.size();
        benchmark::DoNotOptimize(command);
    }
    state.counters["commandBytes"] = static_cast<double>(bytes);
}

// The rows as plain values, the least any read of them into memory makes.
struct PlainRow {
    std::int64_t id, sportCode, isPause, lastTime, sumTime;
    double lat, lon, sumLoc;
    std::string userId, lastPlace, spare1, spare2, spare3, spare4;
};

std::string textAt(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void BareSqliteRead(benchmark::State& state) {
    const std::string path = database().docPath().string();
    for (auto _ : state) {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(
            connection,
            "SELECT id, sportCode, userId, lat, lon, isPause, sumLoc, lastTime, lastPlace, sumTime, "
            "spare1, spare2, spare3, spare4 FROM tbRecord WHERE sportCode = ? ORDER BY id",
            -1, &statement, nullptr);
        sqlite3_bind_int64(statement, 1, runId);
        std::vector<PlainRow> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rows.push_back({sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                            sqlite3_column_int64(statement, 5), sqlite3_column_int64(statement, 7),
                            sqlite3_column_int64(statement, 9), sqlite3_column_double(statement, 3),
                            sqlite3_column_double(statement, 4), sqlite3_column_double(statement, 6),
                            textAt(statement, 2), textAt(statement, 8), textAt(statement, 10),
                            textAt(statement, 11), textAt(statement, 12), textAt(statement, 13)});
        }
        sqlite3_finalize(statement);
        sqlite3_close(connection);
        if (rows.size() != static_cast<std::size_t>(rowCount)) {
            state.SkipWithError("rows missing");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
}

BENCHMARK(StopRunUploadCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqliteRead)->Unit(benchmark::kMillisecond);

constexpr int rounds = 5;

}  // namespace

int main(int argc, char** argv) {
    // As in the parse benchmark: keep freed memory in the process, so page faults of the next
    // pass are not measured in place of the work. Fixing the trim threshold also stops glibc
    // from raising its mmap threshold as it does in the application, which would leave every
    // megabyte buffer a fresh mapping faulted in page by page: fix that threshold as well.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    database();
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter(MedianReporter::Clock::Real);
    reporter.runInTurns({"StopRunUploadCommand", "BareSqliteRead"}, rounds);
    benchmark::Shutdown();
    const auto ours = reporter.median("StopRunUploadCommand");
    const auto bare = reporter.median("BareSqliteRead");
    if (!ours || !bare) {
        return 0;
    }
    std::printf(
        "stop of a %d-row run %.1f ms, bare SQLite read %.1f ms (medians of %d turns), ratio %.2f "
        "(limit 3)\n",
        rowCount, *ours, *bare, rounds, *ours / *bare);
    return 0;
}
