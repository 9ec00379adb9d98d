#include "store/SKDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "kit/foundation/Log.h"
#include "kit/foundation/Sandbox.h"
#include "store/ZQFileCenter.h"

namespace {

// The texts are declared TEXT: a column declared "String" has numeric affinity, which would turn a
// user id "007" into 7 and an altitude "13.0" into 13.
constexpr const char* createTableStatement =
    "CREATE TABLE IF NOT EXISTS tbRecord (id INTEGER PRIMARY KEY AUTOINCREMENT, sportCode long, userId "
    "TEXT, "
    "lat double, lon double, isPause int, sumLoc double, lastTime long, lastPlace TEXT, sumTime long, "
    "spare1 TEXT, spare2 TEXT, spare3 TEXT, spare4 TEXT)";
// Each kilometre pin and each stop reads one run's rows: without the index every read goes through
// every run kept. An index changes no stored column, so a file of any age gets it.
constexpr const char* createRunIndexStatement =
    "CREATE INDEX IF NOT EXISTS tbRecord_sportCode ON tbRecord (sportCode)";
// Runs whose upload the server has not confirmed, beside their rows so that a stop row and its
// mark are written in one transaction.
constexpr const char* createUnconfirmedStatement =
    "CREATE TABLE IF NOT EXISTS tbUnconfirmedRun (sportCode INTEGER PRIMARY KEY)";
constexpr const char* markStatement = "INSERT OR IGNORE INTO tbUnconfirmedRun (sportCode) VALUES (?)";
constexpr const char* unmarkStatement = "DELETE FROM tbUnconfirmedRun WHERE sportCode = ?";
// Whose each run is, as the exact text of the user id: a file whose user column is declared
// "String" keeps "007" and "7" alike as the number 7, so its rows cannot tell. A run's first row
// names its owner.
constexpr const char* ownerTable = "tbRunOwner";
constexpr const char* createOwnerStatement =
    "CREATE TABLE tbRunOwner (sportCode INTEGER PRIMARY KEY, userId TEXT NOT NULL)";
// Runs recorded before owners were kept: a user id the file kept as text is exact and names the
// owner.
constexpr const char* adoptOwnersStatement =
    "INSERT OR IGNORE INTO tbRunOwner (sportCode, userId) SELECT sportCode, userId FROM tbRecord "
    "WHERE typeof(userId) = 'text' AND sportCode IS NOT NULL ORDER BY id";
// One the file turned into a number could be any of several users: the runner who upgrades is the
// user stored then, who takes the runs of the number the file reads that user's id as (the
// comparison reads the id with the column's own affinity, as the file read the ids it kept). The
// other runs are offered to no one.
constexpr const char* adoptNumberedOwnersStatement =
    "INSERT OR IGNORE INTO tbRunOwner (sportCode, userId) SELECT sportCode, ?1 FROM tbRecord "
    "WHERE typeof(userId) IN ('integer', 'real') AND userId = ?1 AND sportCode IS NOT NULL";
constexpr const char* ownStatement = "INSERT OR IGNORE INTO tbRunOwner (sportCode, userId) VALUES (?, ?)";
constexpr const char* ownerStatement = "SELECT userId FROM tbRunOwner WHERE sportCode = ?";
// The user's newest row: the rows are walked from the newest back (the unary plus keeps the run
// index out of it), so the row just written is found at once.
constexpr const char* ownRowsCondition =
    "WHERE +sportCode IN (SELECT sportCode FROM tbRunOwner WHERE userId = ?) ORDER BY id DESC LIMIT 1";

// The columns a caller may fill; `id` is the table's own.
constexpr std::array<std::string_view, 13> insertableColumns{
    "sportCode", "userId",  "lat",    "lon",    "isPause", "sumLoc", "lastTime",
    "lastPlace", "sumTime", "spare1", "spare2", "spare3",  "spare4"};

enum class ColumnKind { Int32, Int64, Real, Text };

struct ReadColumn {
    std::string_view name;
    kit::Value SportsDiaryRecordInfo::*member;
    ColumnKind kind;
};

// Selected in this order and read back by position.
constexpr std::array<ReadColumn, 14> readColumns{{
    {"id", &SportsDiaryRecordInfo::recordID, ColumnKind::Int32},
    {"sportCode", &SportsDiaryRecordInfo::sportCode, ColumnKind::Int64},
    {"userId", &SportsDiaryRecordInfo::userId, ColumnKind::Text},
    {"lat", &SportsDiaryRecordInfo::lat, ColumnKind::Real},
    {"lon", &SportsDiaryRecordInfo::lon, ColumnKind::Real},
    {"isPause", &SportsDiaryRecordInfo::isPause, ColumnKind::Int32},
    {"sumLoc", &SportsDiaryRecordInfo::sumLoc, ColumnKind::Real},
    {"lastTime", &SportsDiaryRecordInfo::lastTime, ColumnKind::Int64},
    {"lastPlace", &SportsDiaryRecordInfo::lastPlace, ColumnKind::Text},
    {"sumTime", &SportsDiaryRecordInfo::sumTime, ColumnKind::Int64},
    {"spare1", &SportsDiaryRecordInfo::spare1, ColumnKind::Text},
    {"spare2", &SportsDiaryRecordInfo::spare2, ColumnKind::Text},
    {"spare3", &SportsDiaryRecordInfo::spare3, ColumnKind::Text},
    {"spare4", &SportsDiaryRecordInfo::spare4, ColumnKind::Text},
}};

void logFailure(std::string_view what, sqlite3* connection) {
    kit::Log::line("SKDatabase: " + std::string(what) +
                   " failed: " + (connection ? sqlite3_errmsg(connection) : "out of memory"));
}

// One open of the file for the length of one operation.
class Connection {
  public:
    explicit Connection(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.c_str(), &handle_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            logFailure("open", handle_);
            sqlite3_close(handle_);
            handle_ = nullptr;
        }
    }
    ~Connection() { sqlite3_close(handle_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return handle_; }

  private:
    sqlite3* handle_ = nullptr;
};

class Statement {
  public:
    Statement(const Connection& connection, const std::string& sql) {
        if (connection.get() &&
            sqlite3_prepare_v2(connection.get(), sql.c_str(), -1, &handle_, nullptr) != SQLITE_OK) {
            logFailure("prepare", connection.get());
        }
    }
    ~Statement() { sqlite3_finalize(handle_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return handle_; }

  private:
    sqlite3_stmt* handle_ = nullptr;
};

// Table names are spliced into the statement text, so only plain identifiers pass.
bool isPlainIdentifier(std::string_view name) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    return !name.empty() && isLetter(name.front()) && std::all_of(name.begin(), name.end(), [&](char c) {
        return isLetter(c) || (c >= '0' && c <= '9');
    });
}

bool execute(const Connection& connection, const char* sql) {
    if (sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        logFailure(sql, connection.get());
        return false;
    }
    return true;
}

bool isInsertableColumn(std::string_view name) {
    return std::find(insertableColumns.begin(), insertableColumns.end(), name) != insertableColumns.end();
}

bool bindValue(sqlite3_stmt* statement, int index, const kit::Value& value) {
    if (value.isString()) {
        const std::string text = value.text();
        return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    if (value.isBool()) {
        return sqlite3_bind_int(statement, index, value.boolValue() ? 1 : 0) == SQLITE_OK;
    }
    if (value.isNumber()) {
        bool integer = value == kit::Value(static_cast<long long>(value.intValue()));
        return (integer ? sqlite3_bind_int64(statement, index, value.intValue())
                        : sqlite3_bind_double(statement, index, value.floatValue())) == SQLITE_OK;
    }
    if (value.isNil()) {
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    }
    return false;
}

bool bindAll(sqlite3_stmt* statement, const std::vector<kit::Value>& parameters) {
    int index = 1;
    return std::all_of(parameters.begin(), parameters.end(),
                       [&](const kit::Value& parameter) { return bindValue(statement, index++, parameter); });
}

// Runs one statement that returns no rows, with its values bound.
bool runStatement(const Connection& connection, const std::string& sql,
                  const std::vector<kit::Value>& parameters) {
    Statement statement(connection, sql);
    if (!statement.get()) {
        return false;
    }
    if (!bindAll(statement.get(), parameters)) {
        kit::Log::line("SKDatabase: write refused: a value cannot be stored");
        return false;
    }
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        logFailure("write", connection.get());
        return false;
    }
    return true;
}

// The first column of the first row, as text; nothing when there is no row or on failure.
std::optional<std::string> selectText(const Connection& connection, const std::string& sql,
                                      const std::vector<kit::Value>& parameters) {
    Statement statement(connection, sql);
    if (!statement.get() || !bindAll(statement.get(), parameters)) {
        return std::nullopt;
    }
    const int result = sqlite3_step(statement.get());
    if (result == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
    if (result != SQLITE_DONE) {
        logFailure("select", connection.get());
    }
    return std::nullopt;
}

// Writes the statements as one transaction: a kill leaves all or none.
bool inOneTransaction(const Connection& connection, const std::function<bool()>& write) {
    if (!execute(connection, "BEGIN IMMEDIATE")) {
        return false;
    }
    if (write() && execute(connection, "COMMIT")) {
        return true;
    }
    execute(connection, "ROLLBACK");
    return false;
}

// The owners' table is made once, when this version first opens the file, taking the owners the
// rows already there can tell.
bool keepRunOwners(const Connection& connection) {
    return inOneTransaction(connection, [&] {
        return selectText(connection, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?",
                          {ownerTable}) ||
               (execute(connection, createOwnerStatement) && execute(connection, adoptOwnersStatement) &&
                runStatement(connection, adoptNumberedOwnersStatement,
                             {ZQFileCenter::sharedFileCenter().currentUserId().text()}));
    });
}

kit::Value readColumn(sqlite3_stmt* statement, int index, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Int32:
            return sqlite3_column_int(statement, index);
        case ColumnKind::Int64:
            return static_cast<long long>(sqlite3_column_int64(statement, index));
        case ColumnKind::Real:
            return sqlite3_column_double(statement, index);
        case ColumnKind::Text:
            break;
    }
    const unsigned char* text = sqlite3_column_text(statement, index);
    return text ? kit::Value(reinterpret_cast<const char*>(text)) : kit::Value("");
}

std::shared_ptr<SportsDiaryRecordInfo> recordFromRow(sqlite3_stmt* statement) {
    auto record = std::make_shared<SportsDiaryRecordInfo>();
    for (std::size_t i = 0; i < readColumns.size(); ++i) {
        (*record).*readColumns[i].member = readColumn(statement, static_cast<int>(i), readColumns[i].kind);
    }
    return record;
}

std::string selectedColumnList() {
    std::string list;
    for (const auto& column : readColumns) {
        list += (list.empty() ? "" : ", ") + std::string(column.name);
    }
    return list;
}

// Makes sure the tables exist; an existing table is left as it is.
bool makeTables(const Connection& connection) {
    return execute(connection, createTableStatement) && execute(connection, createRunIndexStatement) &&
           execute(connection, createUnconfirmedStatement) && keepRunOwners(connection);
}

// An open file whose tables were made, here or by an earlier operation: a file that could not be
// opened when the database was made gets them at the first operation that opens it.
bool ready(const Connection& connection, bool& tablesMade) {
    if (!connection.get()) {
        return false;
    }
    if (!tablesMade) {
        tablesMade = makeTables(connection);
    }
    return true;
}

}  // namespace

std::shared_ptr<SKDatabase> SKDatabase::initWithDynamicFile(const std::string& name) {
    std::shared_ptr<SKDatabase> database(new SKDatabase(kit::Sandbox::documentsPath() / name));
    Connection connection(database->docPath_);
    ready(connection, database->tablesMade_);
    return database;
}

bool SKDatabase::insertDictionary(const kit::Value& columns, const std::string& table) {
    return insertRow(columns, table, false);
}

bool SKDatabase::insertDictionaryMarkingUnconfirmed(const kit::Value& columns, const std::string& table) {
    return insertRow(columns, table, true);
}

bool SKDatabase::insertRow(const kit::Value& columns, const std::string& table, bool marksUnconfirmed) {
    if (!isPlainIdentifier(table) || !columns.isDictionary() || columns.count() == 0) {
        kit::Log::line("SKDatabase: insert refused: no table or no columns");
        return false;
    }
    std::string names;
    std::string places;
    std::vector<kit::Value> values;
    for (const auto& [name, value] : columns.dictionary()) {
        if (!isInsertableColumn(name)) {
            kit::Log::line("SKDatabase: insert refused: unknown column");
            return false;
        }
        names += (names.empty() ? "" : ", ") + name;
        places += places.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    const kit::Value runId(static_cast<long long>(columns["sportCode"].intValue()));
    const bool named = !columns["sportCode"].isNil() && !columns["userId"].isNil();
    Connection connection(docPath_);
    if (!ready(connection, tablesMade_)) {
        return false;
    }
    // The row, its run's owner and the mark are one write.
    return inOneTransaction(connection, [&] {
        return runStatement(connection, "INSERT INTO " + table + " (" + names + ") VALUES (" + places + ")",
                            values) &&
               (!named || runStatement(connection, ownStatement, {runId, columns["userId"].text()})) &&
               (!marksUnconfirmed || runStatement(connection, markStatement, {runId}));
    });
}

std::optional<std::vector<std::int64_t>> SKDatabase::selectUnconfirmedRuns() {
    Connection connection(docPath_);
    if (!ready(connection, tablesMade_)) {
        return std::nullopt;
    }
    Statement statement(connection, "SELECT sportCode FROM tbUnconfirmedRun ORDER BY sportCode");
    if (!statement.get()) {
        return std::nullopt;
    }
    std::vector<std::int64_t> runs;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        runs.push_back(sqlite3_column_int64(statement.get(), 0));
    }
    if (result != SQLITE_DONE) {
        logFailure("select", connection.get());
        return std::nullopt;
    }
    return runs;
}

bool SKDatabase::markUnconfirmed(std::int64_t sportCode) {
    return changeMark(markStatement, sportCode);
}

bool SKDatabase::markConfirmed(std::int64_t sportCode) {
    return changeMark(unmarkStatement, sportCode);
}

bool SKDatabase::changeMark(const char* statement, std::int64_t sportCode) {
    Connection connection(docPath_);
    return ready(connection, tablesMade_) &&
           runStatement(connection, statement, {static_cast<long long>(sportCode)});
}

std::optional<std::string> SKDatabase::selectOwnerOfRun(std::int64_t sportCode) {
    Connection connection(docPath_);
    if (!ready(connection, tablesMade_)) {
        return std::nullopt;
    }
    return selectText(connection, ownerStatement, {static_cast<long long>(sportCode)});
}

std::optional<SKDatabase::Records> SKDatabase::selectAllSportsDiaryRecordFromTable(const std::string& table,
                                                                                   std::int64_t sportCode) {
    return selectRecords(table, "WHERE sportCode = ? ORDER BY id", {static_cast<long long>(sportCode)});
}

std::shared_ptr<SportsDiaryRecordInfo> SKDatabase::selectLastSportsDiaryRecordOfUser(
    const std::string& table, const std::string& userId) {
    auto records = selectRecords(table, ownRowsCondition, {userId});
    if (!records || records->empty()) {
        return nullptr;
    }
    records->front()->userId = userId;
    return records->front();
}

std::optional<SKDatabase::Records> SKDatabase::selectRecords(const std::string& table,
                                                             const std::string& condition,
                                                             const std::vector<kit::Value>& parameters) {
    if (!isPlainIdentifier(table)) {
        kit::Log::line("SKDatabase: select refused: bad table name");
        return std::nullopt;
    }
    Connection connection(docPath_);
    if (!ready(connection, tablesMade_)) {
        return std::nullopt;
    }
    Statement statement(connection, "SELECT " + selectedColumnList() + " FROM " + table + " " + condition);
    if (!statement.get()) {
        return std::nullopt;
    }
    if (!bindAll(statement.get(), parameters)) {
        logFailure("bind", connection.get());
        return std::nullopt;
    }
    Records records;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        records.push_back(recordFromRow(statement.get()));
    }
    if (result != SQLITE_DONE) {
        logFailure("select", connection.get());
        return std::nullopt;
    }
    return records;
}
