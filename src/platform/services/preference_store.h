// The persistent key–value store of 32-bit integers and texts under text keys, held in
// prefs.sqlite in a data folder. Every set is on disk, atomically, when it returns; several
// processes may share one folder. A damaged file found at open is kept aside and the store starts
// empty (one error line in the engine log). Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/database_error.h"

namespace platform {

namespace detail {
class SqliteDatabase;
}

class PreferenceStore {
public:
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{5000};

    // Opens folder/prefs.sqlite, creating the folder and the file when missing.
    // Throws PreferenceStoreError when the file cannot be opened or created.
    explicit PreferenceStore(const std::string& folder, std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::string& Path() const;
    // The store's file in folder, opened or not.
    static std::string PathIn(const std::string& folder);

    // A key that is missing or holds the other kind reads as defaultValue. Reads never write.
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool HasKey(std::string_view key) const;

    // A refused write (read-only file or folder, full disk, locked past the busy timeout) throws
    // PreferenceStoreError naming the file and SQLite's reason; the stored value is then unchanged.
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

private:
    std::unique_ptr<detail::SqliteDatabase> db;
};

}  // namespace platform
