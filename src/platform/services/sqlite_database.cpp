/*
 * Opens the services' database file, checks it before use and wraps statements so that SQLite's
 * errors become exceptions. The constructor runs Examine and then ExamineSchema; a damaged file is
 * renamed aside and a second round opens a new one, while an unreadable file is reported and left
 * in place. Exec and SqliteStatement then share the one connection, and call NotifyStoreWritten
 * once work is done outside a transaction. Errors go through Raise to the owner's function, which
 * chooses the exception type. A statement must not outlive its database.
 */
#include "platform/services/sqlite_database.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/store_write_listener.h"

namespace platform::detail {
namespace {

namespace fs = std::filesystem;

// Device and inode identify the file itself, so a different file put under the same path compares
// unequal.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Empty when stat fails, as for a file that does not exist yet.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// Damaged allows the file to be moved aside. Unreadable covers failures such as a lock or an I/O
// error, which do not show that the content is bad, so the file must stay.
enum class Health { Sound, Damaged, Unreadable };

struct Examination {
    Health health = Health::Sound;
    std::string reason;
};

bool IsDamageCode(int code) {
    // An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// quick_check walks every b-tree page, so a truncated file is caught here rather than at the
// first read of a key that happened to live on a lost page.
Examination Examine(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    Examination result;
    std::string problems;
    // SQLITE_OK comes from a successful prepare and lets the first step run; a failed prepare
    // skips the loop and is judged by its code below.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW) break;
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string line = text ? reinterpret_cast<const char*>(text) : "";
        // A sound file gives the single row "ok"; other rows describe problems and are joined into
        // one reason.
        if (line != "ok") {
            if (!problems.empty()) problems += "; ";
            problems += line;
        }
    }
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        result.health = IsDamageCode(rc) ? Health::Damaged : Health::Unreadable;
        // Copied before finalize, since a later call on the connection can replace the message.
        result.reason = sqlite3_errmsg(db);
    } else if (!problems.empty()) {
        result.health = Health::Damaged;
        result.reason = problems;
    }
    sqlite3_finalize(statement);
    return result;
}

// The tables this file holds and their columns, in order. A table of one of these names with other
// columns is another program's file, or a damaged one: read as ours it would pass for empty.
struct KnownTable {
    const char* Name;
    std::vector<std::string> Columns;
};
const KnownTable cKnownTables[] = {
    {"preferences", {"key", "value"}},
    {"analytics_outbox", {"id", "utc_ms", "name", "args"}},
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Stops at the first table that fails. A table that does not exist yields no columns and passes,
// as a new file has no tables yet.
Examination ExamineSchema(sqlite3* db) {
    Examination result;
    for (const KnownTable& table : cKnownTables) {
        sqlite3_stmt* statement = nullptr;
        std::string sql = std::string("SELECT name FROM pragma_table_info('") + table.Name + "')";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            result = {IsDamageCode(sqlite3_errcode(db)) ? Health::Damaged : Health::Unreadable, sqlite3_errmsg(db)};
            sqlite3_finalize(statement);
            return result;
        }
        std::vector<std::string> columns;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            columns.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        if (rc != SQLITE_DONE) {
            // A failed step is judged before the columns are compared, because the list may then
            // be incomplete. The comparison is by order too: (value, key) does not pass for (key,
            // value).
            result = {IsDamageCode(rc) ? Health::Damaged : Health::Unreadable, sqlite3_errmsg(db)};
        } else if (!columns.empty() && columns != table.Columns) {
            result = {Health::Damaged, std::string("table ") + table.Name + " has the columns (" + Joined(columns) +
                                           "), not (" + Joined(table.Columns) + ")"};
        }
        sqlite3_finalize(statement);
        if (result.health != Health::Sound) return result;
    }
    return result;
}

// SQLite says only "unable to open database file"; the folder usually tells why.
std::string WhyNotOpened(const std::string& folder, const std::string& path, int systemError) {
    // The checks run from the path itself to its folder; the system's error text is used only when
    // none of them explains the failure.
    std::error_code ec;
    if (fs::is_directory(path, ec)) return path + " is a folder";
    fs::file_status status = fs::status(folder, ec);
    if (status.type() == fs::file_type::not_found) return "the folder " + folder + " does not exist";
    if (status.type() != fs::file_type::directory) return folder + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "the folder " + folder + ": " + std::strerror(errno);
    return "in the folder " + folder + (systemError ? std::string(": ") + std::strerror(systemError) : std::string());
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    char text[32];
    // Gives a form like 20240309T140507Z, which has no colons and sorts by time as a file name.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A free name "<path>.damaged-<stamp>[-n]"; the journal files follow the same stem.
std::string AsideName(const std::string& path) {
    std::string stem = path + ".damaged-" + UtcStamp();
    std::string candidate = stem;
    std::error_code ec;
    // rename would replace an existing file, so a taken name gets a number: the second file of the
    // same second ends in "-2". A journal left under the name also counts as taken.
    for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate + "-journal", ec); ++n) {
        candidate = stem + "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& folder, std::chrono::milliseconds busyTimeout,
                               RaiseDatabaseError raise)
    : path((fs::path(folder) / FileName).string()), raise(raise) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Raise("cannot create the folder " + folder + ": " + ec.message());

    // Two rounds at most: the first may find damage and move the file aside.
    for (int round = 0; round < 2; ++round) {
        // Taken before the open, to tell later whether the path still leads to the file that was
        // examined.
        std::optional<FileIdentity> examined = IdentityOf(path);
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still gives a handle that holds the details; without one, only
            // the code can be turned into text.
            int systemError = db ? sqlite3_system_errno(db) : 0;
            std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            // Raise leaves the constructor by an exception, so the destructor will not run and the
            // handle must be closed here.
            sqlite3_close(db);
            db = nullptr;
            Raise(reason + " (" + WhyNotOpened(folder, path, systemError) + ")");
        }
        sqlite3_extended_result_codes(db, 1);
        // Set before the checks, so that a lock held by another process is waited for instead of
        // failing them at once.
        sqlite3_busy_timeout(db, int(busyTimeout.count()));

        Examination check = Examine(db);
        // The schema is read only after the pages have proved sound.
        if (check.health == Health::Sound) check = ExamineSchema(db);
        if (check.health == Health::Sound) {
            // This setting belongs to the connection, not the file, so each open has to make it.
            // FULL makes SQLite sync at the critical moments of a commit, which the stores'
            // promise of durable writes depends on.
            if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK) return;
            check.reason = sqlite3_errmsg(db);
            check.health = Health::Unreadable;
        }
        sqlite3_close(db);
        db = nullptr;
        // Damage in the second round is raised, so one constructor call moves at most one file
        // aside.
        if (check.health == Health::Unreadable || round == 1) Raise(check.reason);

        // Another process may have moved the damaged file aside already; then open what it made.
        if (IdentityOf(path) != examined) continue;
        std::string aside = AsideName(path);
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            Raise("damaged (" + check.reason + ") and cannot be moved aside: " + std::strerror(errno));
        }
        // A leftover journal belongs to the damaged file; left here it would be played into the new one.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::string from = path + suffix;
            if (fs::exists(from, ec)) std::rename(from.c_str(), (aside + suffix).c_str());
        }
        // The loop goes on to its second round, where SQLITE_OPEN_CREATE makes the new file.
        EngineLog::Error("preference store " + path + " is damaged (" + check.reason + "); kept it as " + aside +
                         " and started an empty store");
    }
}

// sqlite3_close refuses while statements are still open, so they must be destroyed first.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(db); }

void SqliteDatabase::Exec(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the buffer is freed, and freed before Raise, which does not return.
        std::string reason = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        Raise(reason);
    }
    // Autocommit is off inside a transaction, so the listener hears nothing until COMMIT has
    // turned it on again. Unlike Step, this does not ask whether the SQL was read-only.
    if (sqlite3_get_autocommit(db)) NotifyStoreWritten();
}

void SqliteDatabase::Raise(const std::string& reason) const {
    raise(path, reason);
    std::abort();  // the raise function always throws
}

void SqliteDatabase::RaiseLast() const { Raise(sqlite3_errmsg(db)); }

SqliteStatement::SqliteStatement(const SqliteDatabase& database, const char* sql) : database(database) {
    // If this throws, the destructor does not run; SQLite sets the statement to null on a failed
    // prepare, so nothing is left to finalize.
    if (sqlite3_prepare_v2(database.Handle(), sql, -1, &statement, nullptr) != SQLITE_OK) database.RaiseLast();
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement); }

void SqliteStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty text must stay a text.
    const char* data = text.data() ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the text now, so the caller's view need not last until
    // Step. The size is passed because a view need not end in a zero byte. Parameters count from
    // 1, result columns from 0.
    if (sqlite3_bind_text(statement, index, data, int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        database.RaiseLast();
    }
}

void SqliteStatement::BindInt64(int index, int64_t value) {
    if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK) database.RaiseLast();
}

// True means a row is ready for the Column methods, false that the statement has run to its end. A
// write is announced only at that end, and an error throws, so false never stands for a failure.
bool SqliteStatement::Step() {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        // Outside a transaction a finished write is committed.
        if (!sqlite3_stmt_readonly(statement) && sqlite3_get_autocommit(database.Handle())) NotifyStoreWritten();
        return false;
    }
    database.RaiseLast();
}

// Ask for the kind before reading the value: a read that converts it leaves SQLite's type answer
// undefined. NULL, floating-point and blob values come out as Other.
SqliteValueKind SqliteStatement::ColumnKind(int column) const {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return SqliteValueKind::Integer;
        case SQLITE_TEXT: return SqliteValueKind::Text;
        default: return SqliteValueKind::Other;
    }
}

int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(statement, column); }

std::string SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its length. Using it keeps zero bytes inside the text; SQL NULL gives an empty
    // string.
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), std::size_t(size)) : std::string();
}

}  // namespace platform::detail
