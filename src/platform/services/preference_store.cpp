/*
 * Keeps integers and texts under text keys in one SQLite table. The constructor opens the database
 * and creates the table, on which the reads and writes rely. Each of these prepares its own
 * statement, binds the key as ?1 and steps once. Database failures come back as
 * PreferenceStoreError through the function handed to SqliteDatabase.
 */
#include "platform/services/preference_store.h"

#include <filesystem>
#include <limits>

#include "platform/services/sqlite_database.h"

namespace platform {
namespace {

// SqliteDatabase calls this to report a failure and relies on it not returning.
[[noreturn]] void RaisePreferenceError(const std::string& path, const std::string& reason) {
    throw PreferenceStoreError(path, reason);
}

// The value column has no declared type, so a text "5" stays a text and never reads as 5.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* SelectValue = "SELECT value FROM preferences WHERE key = ?1";
// One statement inserts or overwrites, so no other process can get between a check and a write.
// Setting a key from 1 to 2 leaves one row, holding 2.
constexpr const char* UpsertValue =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

}  // namespace

PreferenceStore::PreferenceStore(const std::string& folder, std::chrono::milliseconds busyTimeout)
    : db(std::make_unique<detail::SqliteDatabase>(folder, busyTimeout, &RaisePreferenceError)) {
    db->Exec(CreateTable);
}

PreferenceStore::~PreferenceStore() = default;

const std::string& PreferenceStore::Path() const { return db->Path(); }

// Must build the path as SqliteDatabase's constructor does, or the two would name different files.
std::string PreferenceStore::PathIn(const std::string& folder) {
    return (std::filesystem::path(folder) / detail::SqliteDatabase::FileName).string();
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    detail::SqliteStatement select(*db, SelectValue);
    select.BindText(1, key);
    // The kind is tested first because SQLite converts on reading: the text "5" would come back as
    // the integer 5.
    if (!select.Step() || select.ColumnKind(0) != detail::SqliteValueKind::Integer) return defaultValue;
    int64_t value = select.ColumnInt64(0);
    // Only 32-bit values are written here; a wider one came from elsewhere and is not ours.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return defaultValue;
    }
    return int32_t(value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    detail::SqliteStatement select(*db, SelectValue);
    select.BindText(1, key);
    if (!select.Step() || select.ColumnKind(0) != detail::SqliteValueKind::Text) return std::string(defaultValue);
    return select.ColumnText(0);
}

// Looks at the row, not the kind of its value, so it can be true while GetInt still returns the
// default.
bool PreferenceStore::HasKey(std::string_view key) const {
    detail::SqliteStatement select(*db, SelectValue);
    select.BindText(1, key);
    return select.Step();
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    detail::SqliteStatement upsert(*db, UpsertValue);
    upsert.BindText(1, key);
    upsert.BindInt64(2, value);
    // An upsert yields no rows, so a single Step runs it to its end or throws.
    upsert.Step();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    detail::SqliteStatement upsert(*db, UpsertValue);
    upsert.BindText(1, key);
    upsert.BindText(2, value);
    upsert.Step();
}

// A missing key matches no row, which is not an error.
void PreferenceStore::DeleteKey(std::string_view key) {
    detail::SqliteStatement remove(*db, "DELETE FROM preferences WHERE key = ?1");
    remove.BindText(1, key);
    remove.Step();
}

}  // namespace platform
