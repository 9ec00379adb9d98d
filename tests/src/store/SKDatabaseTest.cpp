/*
 * Tests the store of track rows on real SQLite files inside a scratch home folder. SKDatabase
 * writes and reads as the app does, while query() opens the same file on a connection of its own,
 * to prepare it beforehand or to see what was really stored. Opening a file adds what it lacks:
 * the row table, an index on the run id, and the tables for run owners and for unconfirmed runs.
 * An existing row table keeps its schema and its values, which is why many tests repeat their
 * checks on a file in the older form.
 */
#include "store/SKDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/Log.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"

namespace {

// Has to match the statement SKDatabase creates the table with, character for character, since
// SQLite keeps that text and a test compares the two.
const char* const declaredTable =
    "CREATE TABLE tbRecord (id INTEGER PRIMARY KEY AUTOINCREMENT, sportCode long, userId TEXT, "
    "lat double, lon double, isPause int, sumLoc double, lastTime long, lastPlace TEXT, sumTime long, "
    "spare1 TEXT, spare2 TEXT, spare3 TEXT, spare4 TEXT)";

// As files were made before the user and text columns were declared TEXT: "String" has numeric
// affinity.
const char* const legacyTable =
    "CREATE TABLE tbRecord (id INTEGER PRIMARY KEY AUTOINCREMENT, sportCode long, userId String, "
    "lat double, lon double, isPause int, sumLoc double, lastTime long, lastPlace String, sumTime long, "
    "spare1 String, spare2 String, spare3 String, spare4 String)";

class SKDatabaseTest : public ::testing::Test {
  protected:
    // The scratch folder is a member, so it exists before this runs. Both the database and the
    // stored user are then looked up under it, and no test sees another's files.
    void SetUp() override { kit::Sandbox::setHome(home_.path()); }

    kit::ScratchFolder home_{"skdatabase-test"};

    std::filesystem::path file() const { return kit::Sandbox::documentsPath() / "contacts.db"; }

    // Sets the user that SKDatabase finds when it first opens a file holding runs without owners.
    static void storeUser(const std::string& userId) {
        UserInfo user;
        user.userId = userId;
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
    }

    // Runs statements on the file directly, the way another program would see it.
    std::vector<std::string> query(const std::string& sql) const {
        sqlite3* db = nullptr;
        // sqlite3_open creates a missing file, so query() can also lay down an older file before
        // SKDatabase opens it.
        EXPECT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        std::vector<std::string> texts;
        // A lambda without captures, as sqlite3_exec takes a plain function pointer; the result
        // list travels through the void pointer. Values are appended row after row, so two rows of
        // four columns give eight texts. An SQL NULL arrives as a null pointer and becomes "NULL".
        auto collect = [](void* out, int count, char** values, char**) {
            for (int i = 0; i < count; ++i) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[i] ? values[i] : "NULL");
            }
            // Any other value would make sqlite3_exec stop and report an abort.
            return 0;
        };
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &texts, &error), SQLITE_OK) << (error ? error : "");
        // SQLite allocates the message, so SQLite has to free it; a null pointer is accepted.
        sqlite3_free(error);
        sqlite3_close(db);
        return texts;
    }

    // A row as the run screen writes it: numbers as numbers, texts as texts.
    static kit::Value trackRow(long long sportCode, int isPause, long long sumTime,
                               const std::string& altitude) {
        // The id is left out because the table numbers its own rows, and insertDictionary refuses
        // a row that brings one. All rows belong to user "12" unless a test sets another.
        kit::Value row;
        row.set("sportCode", sportCode);
        row.set("userId", "12");
        row.set("lat", 31.2304567);
        row.set("lon", 121.4737021);
        row.set("isPause", isPause);
        row.set("sumLoc", 1523.75);
        // Too large for 32 bits, so the column has to be written and read as a 64-bit number.
        row.set("lastTime", 1500000123000LL);
        row.set("lastPlace", "");
        row.set("sumTime", sumTime);
        row.set("spare1", "1");
        row.set("spare2", altitude);
        row.set("spare3", "2048");
        row.set("spare4", "");
        return row;
    }

    // sumTime serves as a label here: each row gets its own value, so the list shows which rows
    // came back and in what order.
    static std::vector<long long> sumTimes(const SKDatabase::Records& records) {
        std::vector<long long> times;
        for (const auto& record : records) {
            times.push_back(record->sumTime.intValue());
        }
        return times;
    }
};

TEST_F(SKDatabaseTest, FreshInstallCreatesTheTableEmpty) {
    auto database = SKDatabase::initWithDynamicFile("contacts.db");

    EXPECT_EQ(database->docPath(), file());
    EXPECT_EQ(query("SELECT sql FROM sqlite_master WHERE name = 'tbRecord'"),
              std::vector<std::string>{declaredTable});
    EXPECT_EQ(query("SELECT count(*) FROM tbRunOwner"), std::vector<std::string>{"0"});
    EXPECT_EQ(database->selectLastSportsDiaryRecordOfUser("tbRecord", "12"), nullptr);
    auto rows = database->selectAllSportsDiaryRecordFromTable("tbRecord", 1);
    // An empty list means that the table was read and has no such rows; no value at all means that
    // the read failed.
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->empty());
}

TEST_F(SKDatabaseTest, ExistingTableIsNeverChanged) {
    // The extra column makes this table differ from both forms above. It has to survive the
    // opening, and reading a row has to cope with a column it does not know.
    query(
        "CREATE TABLE tbRecord (id INTEGER PRIMARY KEY AUTOINCREMENT, sportCode long, userId String, "
        "lat double, lon double, isPause int, sumLoc double, lastTime long, lastPlace String, sumTime long, "
        "spare1 String, spare2 String, spare3 String, spare4 String, extra TEXT);"
        "INSERT INTO tbRecord (sportCode, isPause) VALUES (5, 100)");
    const std::string schema = "SELECT sql FROM sqlite_master WHERE name = 'tbRecord'";
    auto before = query(schema);

    auto database = SKDatabase::initWithDynamicFile("contacts.db");

    EXPECT_EQ(query(schema), before);
    auto rows = database->selectAllSportsDiaryRecordFromTable("tbRecord", 5);
    ASSERT_TRUE(rows && rows->size() == 1u);
    EXPECT_EQ(rows->front()->isPause, kit::Value(100));
}

// Each pin drawing and each stop reads one run: an index on the run id serves it in a file of
// any age, and leaves the stored columns as they were declared.
TEST_F(SKDatabaseTest, ARunsRowsAreReadThroughAnIndexInNewAndOldFiles) {
    const std::string plan = "EXPLAIN QUERY PLAN SELECT * FROM tbRecord WHERE sportCode = 5 ORDER BY id";
    auto usesIndex = [&] {
        // The plan comes back as loose texts, numbers among them, so the index name is searched
        // for in each one.
        for (const std::string& step : query(plan)) {
            if (step.find("USING INDEX tbRecord_sportCode") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    SKDatabase::initWithDynamicFile("contacts.db");
    EXPECT_TRUE(usesIndex());

    // Starts over with a file in the older form that already holds a row, so the index has to be
    // added to existing data.
    std::filesystem::remove(file());
    query(std::string(legacyTable) + "; INSERT INTO tbRecord (sportCode, userId) VALUES (5, '007')");
    const std::string schema = "SELECT sql FROM sqlite_master WHERE name = 'tbRecord'";
    auto before = query(schema);
    auto database = SKDatabase::initWithDynamicFile("contacts.db");
    EXPECT_TRUE(usesIndex());
    EXPECT_EQ(query(schema), before);
    // The text '007' was stored as the integer 7 when it was inserted; opening the file has not
    // turned it back.
    EXPECT_EQ(query("SELECT typeof(userId) FROM tbRecord"), std::vector<std::string>{"integer"});
    EXPECT_EQ(database->selectAllSportsDiaryRecordFromTable("tbRecord", 5)->size(), 1u);
}

// A run's owner is the exact text of its first row's user id, in new and old files alike: a file
// whose user column is declared "String" keeps "007" and "7" both as 7, and its rows stay so.
TEST_F(SKDatabaseTest, ARunsOwnerIsItsExactUserIdInNewAndOldFiles) {
    for (const char* table : {declaredTable, legacyTable}) {
        SCOPED_TRACE(table);
        // Each form of the table starts from an empty file, so row ids begin at 1 again and the
        // ids expected below hold for both.
        std::filesystem::remove(file());
        query(table);
        auto database = SKDatabase::initWithDynamicFile("contacts.db");
        // Rows 1 and 2 are run 1 of "007", row 3 is run 2 of "7". In the older file all three user
        // columns hold the number 7, so the rows alone could not tell the two users apart.
        for (const auto& [runId, user] :
             {std::pair{1LL, "007"}, std::pair{1LL, "007"}, std::pair{2LL, "7"}}) {
            kit::Value row = trackRow(runId, 1, 0, "0.0");
            row.set("userId", user);
            ASSERT_TRUE(database->insertDictionary(row, "tbRecord"));
        }

        EXPECT_EQ(database->selectOwnerOfRun(1), "007");
        EXPECT_EQ(database->selectOwnerOfRun(2), "7");
        EXPECT_EQ(database->selectOwnerOfRun(3), std::nullopt);
        auto last = database->selectLastSportsDiaryRecordOfUser("tbRecord", "007");
        ASSERT_TRUE(last);
        EXPECT_EQ(last->recordID.intValue(), 2);
        // The record gives back the user id as it was written, even where the column holds only
        // the number 7.
        EXPECT_EQ(last->userId.text(), "007");
        EXPECT_EQ(database->selectLastSportsDiaryRecordOfUser("tbRecord", "7")->recordID.intValue(), 3);
        // "07" would read as 7 too, but it owns no run, so it finds none.
        EXPECT_EQ(database->selectLastSportsDiaryRecordOfUser("tbRecord", "07"), nullptr);
    }
    // The older form comes last in the loop, so this looks at that file: all its user ids are
    // still numbers.
    EXPECT_EQ(query("SELECT DISTINCT typeof(userId) FROM tbRecord"), std::vector<std::string>{"integer"});
}

// Runs recorded before owners were kept: a user id the file kept as text names the owner. One it
// turned into a number could be any of several users: the user stored when this version first
// opens the file takes it when the file reads that user's id as the number; else it is no one's.
TEST_F(SKDatabaseTest, RunsOfBeforeTheOwnersAreOwnedWhereTheFileOrTheStoredUserCanTell) {
    // Run 2 is written with '007' each time. The declared table keeps the text, which names the
    // owner whoever is stored. The older table keeps 7: the stored users "007", " 7" and "7" read
    // as that number and take the run, each under its own spelling, while "a7" and "8" do not.
    const struct {
        const char* table;
        const char* storedUser;
        std::optional<std::string> owner;
    } cases[] = {{declaredTable, "", "007"},       {declaredTable, "7", "007"},
                 {legacyTable, "007", "007"},      {legacyTable, " 7", " 7"},
                 {legacyTable, "7", "7"},          {legacyTable, "a7", std::nullopt},
                 {legacyTable, "8", std::nullopt}, {legacyTable, "", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table == legacyTable ? "legacy" : "declared") + " file, stored user \"" +
                     c.storedUser + "\"");
        std::filesystem::remove(file());
        storeUser(c.storedUser);
        // Run 1 has rows of two users, and the first row decides. Neither name looks like a
        // number, so both tables keep them as text.
        query(std::string(c.table) +
              "; INSERT INTO tbRecord (sportCode, userId) VALUES (1, 'runner'), (1, 'other'), (2, '007')");
        auto database = SKDatabase::initWithDynamicFile("contacts.db");

        EXPECT_EQ(database->selectOwnerOfRun(1), "runner");
        EXPECT_EQ(database->selectOwnerOfRun(2), c.owner);
        if (c.owner) {
            auto last = database->selectLastSportsDiaryRecordOfUser("tbRecord", *c.owner);
            // The record carries the owner's spelling, so " 7" comes back with its blank although
            // the column says 7.
            EXPECT_TRUE(last && last->userId.text() == *c.owner);
        }
        // Only the first opening tells: a user stored later takes nothing.
        storeUser("007");
        EXPECT_EQ(SKDatabase::initWithDynamicFile("contacts.db")->selectOwnerOfRun(2), c.owner);
    }
}

// A row, its run's owner and the mark of an unconfirmed run are one write: when the owner or the
// mark cannot be written, the row is not either.
TEST_F(SKDatabaseTest, ARowItsOwnerAndItsMarkAreWrittenTogetherOrNotAtAll) {
    auto database = SKDatabase::initWithDynamicFile("contacts.db");
    ASSERT_TRUE(database->insertDictionaryMarkingUnconfirmed(trackRow(7, 100, 1000, "1.0"), "tbRecord"));
    EXPECT_EQ(database->selectUnconfirmedRuns(), (std::vector<std::int64_t>{7}));
    EXPECT_EQ(database->selectAllSportsDiaryRecordFromTable("tbRecord", 7)->size(), 1u);
    EXPECT_EQ(database->selectOwnerOfRun(7), "12");

    // Without its table the mark cannot be written. The insert has to report failure and also take
    // back the row of run 8.
    query("DROP TABLE tbUnconfirmedRun");
    EXPECT_FALSE(database->insertDictionaryMarkingUnconfirmed(trackRow(8, 100, 1000, "1.0"), "tbRecord"));
    EXPECT_TRUE(database->selectAllSportsDiaryRecordFromTable("tbRecord", 8)->empty());
    query("DROP TABLE tbRunOwner");
    // A plain insert writes no mark but still has to record the owner, so it fails once that table
    // is gone.
    EXPECT_FALSE(database->insertDictionary(trackRow(9, 0, 1000, "1.0"), "tbRecord"));
    EXPECT_TRUE(database->selectAllSportsDiaryRecordFromTable("tbRecord", 9)->empty());

    // Opening the file again brings the tables back; confirming takes a run off the marks.
    database = SKDatabase::initWithDynamicFile("contacts.db");
    // The owners' table was dropped, so the owner of run 7 is worked out anew from its first row,
    // whose user id was kept as the text "12".
    EXPECT_EQ(database->selectOwnerOfRun(7), "12");
    // Neither run 9 nor run 3 has a row, so a mark does not depend on one.
    ASSERT_TRUE(database->markUnconfirmed(9));
    ASSERT_TRUE(database->markUnconfirmed(3));
    // Marks come back in order of run id, not in the order they were set. The mark of run 7 went
    // with the dropped table and is not rebuilt.
    EXPECT_EQ(database->selectUnconfirmedRuns(), (std::vector<std::int64_t>{3, 9}));
    ASSERT_TRUE(database->markConfirmed(3));
    EXPECT_EQ(database->selectUnconfirmedRuns(), (std::vector<std::int64_t>{9}));
}

// A file can exist without the row table. Opening then adds it and leaves the other tables and
// their rows alone.
TEST_F(SKDatabaseTest, FileWithoutTheTableGetsItAtOpen) {
    query("CREATE TABLE other (x TEXT); INSERT INTO other VALUES ('kept')");

    auto database = SKDatabase::initWithDynamicFile("contacts.db");

    EXPECT_TRUE(database->insertDictionary(trackRow(1, 0, 0, "0.0"), "tbRecord"));
    EXPECT_EQ(query("SELECT x FROM other"), std::vector<std::string>{"kept"});
    EXPECT_EQ(database->selectAllSportsDiaryRecordFromTable("tbRecord", 1)->size(), 1u);
}

TEST_F(SKDatabaseTest, RowRoundTripFollowsTheDeclaredTypes) {
    auto database = SKDatabase::initWithDynamicFile("contacts.db");
    kit::Value withNull = trackRow(1500000000000LL, 1, 61000, "12.5");
    withNull.set("spare4", kit::Value());
    // A digit-only text in a `long` column becomes an integer; texts stay exactly as given.
    kit::Value asTexts = trackRow(0, 100, 62000, "0.0");
    asTexts.set("sportCode", "1500000000000");
    asTexts.set("userId", "007");
    ASSERT_TRUE(database->insertDictionary(withNull, "tbRecord"));
    ASSERT_TRUE(database->insertDictionary(asTexts, "tbRecord"));

    // Four values for each of two rows: the first row ends in null, the second in text. The first
    // row's run id went in as a number and the second's as a text of digits, and both are stored
    // as integers, so one query by run id finds them both.
    EXPECT_EQ(
        query("SELECT typeof(sportCode), typeof(userId), typeof(spare2), typeof(spare4) FROM tbRecord"),
        (std::vector<std::string>{"integer", "text", "text", "null", "integer", "text", "text", "text"}));

    auto rows = database->selectAllSportsDiaryRecordFromTable("tbRecord", 1500000000000LL);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    // The first row read is the first one inserted, the one with the null spare4.
    const auto& first = *(*rows)[0];
    EXPECT_EQ(first.recordID, kit::Value(1));
    EXPECT_EQ(first.sportCode, kit::Value(1500000000000LL));
    EXPECT_EQ(first.userId, kit::Value("12"));
    // Compared for equality, not nearness: a coordinate has to come back as the same double that
    // was written.
    EXPECT_EQ(first.lat, kit::Value(31.2304567));
    EXPECT_EQ(first.lon, kit::Value(121.4737021));
    EXPECT_EQ(first.isPause, kit::Value(1));
    EXPECT_EQ(first.sumLoc, kit::Value(1523.75));
    EXPECT_EQ(first.lastTime, kit::Value(1500000123000LL));
    EXPECT_EQ(first.lastPlace, kit::Value(""));
    EXPECT_EQ(first.sumTime, kit::Value(61000));
    // The table has no column of this name, and the field reads as the empty text.
    EXPECT_EQ(first.startPlace, kit::Value(""));
    EXPECT_EQ(first.spare1, kit::Value("1"));
    EXPECT_EQ(first.spare2, kit::Value("12.5"));
    EXPECT_EQ(first.spare3, kit::Value("2048"));
    EXPECT_EQ(first.spare4, kit::Value("")) << "NULL reads as the empty text";

    const auto& second = *(*rows)[1];
    // The TEXT column keeps the leading zeros, where the older form would have kept 7.
    EXPECT_EQ(second.userId, kit::Value("007"));
    EXPECT_EQ(second.spare2, kit::Value("0.0"));
}

TEST_F(SKDatabaseTest, HostileTextsAreStoredVerbatim) {
    auto database = SKDatabase::initWithDynamicFile("contacts.db");
    // Each text would upset a statement pasted together from its values: one closes a literal and
    // starts a new command, one holds both kinds of quotes, one looks like parameter marks, and
    // one has characters of several bytes.
    const std::vector<std::string> texts{
        "x'); DROP TABLE tbRecord; --",
        "\"quoted\" and 'single'",
        "?, ?, ?",
        "北京 朝阳",
    };
    for (const auto& text : texts) {
        // All four share run 9, so a single read returns them in insertion order and the index
        // matches that of texts.
        kit::Value row = trackRow(9, 0, 0, "0.0");
        row.set("lastPlace", text);
        row.set("userId", text);
        ASSERT_TRUE(database->insertDictionary(row, "tbRecord")) << text;
    }

    auto rows = database->selectAllSportsDiaryRecordFromTable("tbRecord", 9);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ((*rows)[i]->lastPlace, kit::Value(texts[i]));
        EXPECT_EQ((*rows)[i]->userId, kit::Value(texts[i]));
    }
}

TEST_F(SKDatabaseTest, NamesFromOutsideCannotChangeTheStatement) {
    auto database = SKDatabase::initWithDynamicFile("contacts.db");
    ASSERT_TRUE(database->insertDictionary(trackRow(3, 0, 1000, "0.0"), "tbRecord"));
    std::vector<std::string> logged;
    // setSink returns the sink that was in place, which is put back before the checks. The lambda
    // refers to the local list, so it must not stay installed after the test ends.
    auto previous = kit::Log::setSink([&](std::string_view line) { logged.emplace_back(line); });

    kit::Value badColumn = trackRow(3, 0, 0, "0.0");
    // Here the column name carries the SQL, not the value, so storing values verbatim would not be
    // enough.
    badColumn.set("spare1) VALUES (1); DROP TABLE tbRecord; --", "1");
    kit::Value ownId = trackRow(3, 0, 0, "0.0");
    // A real column, yet refused: the table hands out the ids, and the newest row is told by them.
    ownId.set("id", 1);
    EXPECT_FALSE(database->insertDictionary(badColumn, "tbRecord"));
    EXPECT_FALSE(database->insertDictionary(ownId, "tbRecord"));
    EXPECT_FALSE(database->insertDictionary(trackRow(3, 0, 0, "0.0"), "tbRecord; DROP TABLE tbRecord"));
    EXPECT_FALSE(database->insertDictionary(kit::Value(), "tbRecord"));
    // A refused read gives no value, which differs from the empty list of a run without rows.
    EXPECT_FALSE(database->selectAllSportsDiaryRecordFromTable("tbRecord WHERE 1; --", 3).has_value());
    EXPECT_EQ(database->selectLastSportsDiaryRecordOfUser("sqlite_master --", "12"), nullptr);
    kit::Log::setSink(previous);

    // The one valid row is still there and nothing was added to it.
    EXPECT_EQ(query("SELECT count(*) FROM tbRecord"), std::vector<std::string>{"1"});
    // Four refused inserts and two refused reads, with one logged line each.
    EXPECT_EQ(logged.size(), 6u);
}

TEST_F(SKDatabaseTest, RunsInterleavedAreReadBackApartInInsertionOrder) {
    auto database = SKDatabase::initWithDynamicFile("contacts.db");
    // Pairs of run id and sumTime, with two runs mixed. Filtering by run has to give 1000, 2000,
    // 3000 for run 100, in the order they were written.
    const std::vector<std::pair<long long, long long>> written{
        {100, 1000}, {200, 5000}, {100, 2000}, {100, 3000}, {200, 6000}};
    for (const auto& [run, time] : written) {
        ASSERT_TRUE(database->insertDictionary(trackRow(run, 0, time, "0.0"), "tbRecord"));
    }

    EXPECT_EQ(sumTimes(*database->selectAllSportsDiaryRecordFromTable("tbRecord", 100)),
              (std::vector<long long>{1000, 2000, 3000}));
    EXPECT_EQ(sumTimes(*database->selectAllSportsDiaryRecordFromTable("tbRecord", 200)),
              (std::vector<long long>{5000, 6000}));
    // An unknown run gives an empty list, so reading through the result is allowed here.
    EXPECT_TRUE(database->selectAllSportsDiaryRecordFromTable("tbRecord", 300)->empty());
}

TEST_F(SKDatabaseTest, AUsersLastRowIsTheNewestOfTheirRunsAfterARelaunch) {
    {
        // The inner scope lets go of the first database before the second one opens the file, as a
        // restart of the app would.
        auto database = SKDatabase::initWithDynamicFile("contacts.db");
        ASSERT_TRUE(database->insertDictionary(trackRow(100, 100, 9000, "0.0"), "tbRecord"));
        ASSERT_TRUE(database->insertDictionary(trackRow(200, 0, 1000, "0.0"), "tbRecord"));
        ASSERT_TRUE(database->insertDictionary(trackRow(200, 1, 2000, "0.0"), "tbRecord"));
    }

    auto relaunched = SKDatabase::initWithDynamicFile("contacts.db");
    auto last = relaunched->selectLastSportsDiaryRecordOfUser("tbRecord", "12");

    ASSERT_TRUE(last);
    // Row 3 is the last of the three, in run 200. The larger sumTime of 9000 in row 1 plays no
    // part in the choice.
    EXPECT_EQ(last->recordID, kit::Value(3));
    EXPECT_EQ(last->sportCode, kit::Value(200));
    EXPECT_EQ(last->isPause, kit::Value(1));
    EXPECT_EQ(relaunched->selectAllSportsDiaryRecordFromTable("tbRecord", 200)->size(), 2u);
}

TEST_F(SKDatabaseTest, UnopenableFileFailsEveryOperationAndRecoversLater) {
    std::filesystem::create_directories(file());  // a folder where the file should be
    std::vector<std::string> logged;
    auto previous = kit::Log::setSink([&](std::string_view line) { logged.emplace_back(line); });

    // Opening still returns an object. Each operation then fails in its own way: false for an
    // insert, no value for a run's rows, null for the last record.
    auto database = SKDatabase::initWithDynamicFile("contacts.db");
    EXPECT_FALSE(database->insertDictionary(trackRow(1, 0, 0, "0.0"), "tbRecord"));
    EXPECT_FALSE(database->selectAllSportsDiaryRecordFromTable("tbRecord", 1).has_value());
    EXPECT_EQ(database->selectLastSportsDiaryRecordOfUser("tbRecord", "12"), nullptr);
    kit::Log::setSink(previous);
    EXPECT_FALSE(logged.empty());

    std::filesystem::remove(file());
    query(declaredTable);
    // The same object works once a proper file is there, so an earlier failure is not final. An
    // insert also needs the owners' table, which query() did not create, so the preparation done
    // at opening has to happen again at this later attempt.
    EXPECT_TRUE(database->insertDictionary(trackRow(1, 0, 0, "0.0"), "tbRecord"));
}

}  // namespace
