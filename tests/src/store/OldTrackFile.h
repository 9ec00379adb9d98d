#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "kit/foundation/Sandbox.h"

// The track file as an older version left it: no owners' table, and a user column of no declared
// type, which keeps a user id of digits ("007" and "7" alike) as a number.
class OldTrackFile {
  public:
    // Writes the file afresh, then runs `rows` (INSERT statements) on it; false on failure.
    static bool write(const std::string& rows = {}) {
        const std::filesystem::path path = kit::Sandbox::documentsPath() / "contacts.db";
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::remove(path);
        sqlite3* file = nullptr;
        const std::string statements = std::string(createTable) + "; " + rows;
        const bool written = sqlite3_open(path.c_str(), &file) == SQLITE_OK &&
                             sqlite3_exec(file, statements.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(file);
        return written;
    }

  private:
    static constexpr const char* createTable =
        "CREATE TABLE tbRecord (id INTEGER PRIMARY KEY AUTOINCREMENT, sportCode long, userId String, "
        "lat double, lon double, isPause int, sumLoc double, lastTime long, lastPlace String, sumTime long, "
        "spare1 String, spare2 String, spare3 String, spare4 String)";
};
