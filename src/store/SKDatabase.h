#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "records/SportsDiaryRecordInfo.h"

// The run-track database in Documents. Every operation opens the file, runs its statements with
// their values bound, and closes the file again, so nothing is held between operations.
// Main thread only.
class SKDatabase {
  public:
    using Records = std::vector<std::shared_ptr<SportsDiaryRecordInfo>>;
    // The run-track table.
    static constexpr const char* trackTable = "tbRecord";

    // Makes sure the file and its tables exist; an existing table is left as it is. A failure is
    // logged and later operations try the file again.
    static std::shared_ptr<SKDatabase> initWithDynamicFile(const std::string& name);

    // One row from column name -> value (strings bound as text, numbers as numbers). Only the
    // table's own columns are accepted. The first row of a run names its owner: the user id as
    // the exact text given. False when nothing was inserted.
    bool insertDictionary(const kit::Value& columns, const std::string& table);
    // The same, and the row's run marked as waiting for the server's confirmation, in one
    // transaction: a kill leaves both or neither.
    bool insertDictionaryMarkingUnconfirmed(const kit::Value& columns, const std::string& table);

    // Runs waiting for the server's confirmation, oldest first; nothing on failure.
    std::optional<std::vector<std::int64_t>> selectUnconfirmedRuns();
    bool markUnconfirmed(std::int64_t sportCode);
    bool markConfirmed(std::int64_t sportCode);

    // The exact user id of the run's owner; nothing when the file cannot tell (a run an older
    // version kept under a user id turned into a number, unless the user stored when this version
    // first opened the file has an id of that number) or on failure.
    std::optional<std::string> selectOwnerOfRun(std::int64_t sportCode);

    // The rows of one run in insertion order, as stored; empty when it has none, nothing when the
    // database cannot be read.
    std::optional<Records> selectAllSportsDiaryRecordFromTable(const std::string& table,
                                                               std::int64_t sportCode);

    // The newest row of the runs the user owns, naming the user as given; nil when there is none
    // or on failure.
    std::shared_ptr<SportsDiaryRecordInfo> selectLastSportsDiaryRecordOfUser(const std::string& table,
                                                                             const std::string& userId);

    const std::filesystem::path& docPath() const { return docPath_; }

  private:
    explicit SKDatabase(std::filesystem::path docPath) : docPath_(std::move(docPath)) {}

    bool insertRow(const kit::Value& columns, const std::string& table, bool marksUnconfirmed);
    bool changeMark(const char* statement, std::int64_t sportCode);
    std::optional<Records> selectRecords(const std::string& table, const std::string& condition,
                                         const std::vector<kit::Value>& parameters);

    std::filesystem::path docPath_;
    bool tablesMade_ = false;
};
