// Internal: one connection to the services' database file, shared by the preference store and the
// analytics outbox. Opening checks the file; a damaged one is moved aside (with its journal) and
// an empty database takes its place, so nothing is overwritten in place. Rollback journal with
// synchronous=FULL: a statement that returned is on disk, and a killed writer is rolled back by
// the next opener. Not for use outside src/platform/services.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::detail {

// Throws the owner's error type (path, reason); never returns.
using RaiseDatabaseError = void (*)(const std::string& path, const std::string& reason);

class SqliteDatabase {
public:
    static constexpr std::string_view FileName = "prefs.sqlite";

    // Creates folder when missing, opens (or recovers) folder/prefs.sqlite.
    SqliteDatabase(const std::string& folder, std::chrono::milliseconds busyTimeout, RaiseDatabaseError raise);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Exec(const char* sql) const;
    const std::string& Path() const { return path; }
    sqlite3* Handle() const { return db; }
    [[noreturn]] void Raise(const std::string& reason) const;
    // Raises with SQLite's current message for this connection.
    [[noreturn]] void RaiseLast() const;

private:
    std::string path;
    RaiseDatabaseError raise;
    sqlite3* db = nullptr;
};

enum class SqliteValueKind { Integer, Text, Other };

// A prepared statement; every failure raises through its database.
class SqliteStatement {
public:
    SqliteStatement(const SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Indices start at 1, as in SQL.
    void BindText(int index, std::string_view text);
    void BindInt64(int index, int64_t value);
    // True while a row is ready; false once the statement is done.
    bool Step();

    SqliteValueKind ColumnKind(int column) const;
    int64_t ColumnInt64(int column) const;
    std::string ColumnText(int column) const;

private:
    const SqliteDatabase& database;
    sqlite3_stmt* statement = nullptr;
};

}  // namespace platform::detail
