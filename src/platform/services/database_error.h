// Failures of the services' database file (prefs.sqlite): a refused read or write, a file that
// cannot be opened. Each names the file and SQLite's (or the system's) reason.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(std::string_view what, std::string path, std::string reason);
    const std::string& Path() const { return path; }
    const std::string& Reason() const { return reason; }

private:
    std::string path;
    std::string reason;
};

class PreferenceStoreError : public DatabaseError {
public:
    PreferenceStoreError(std::string path, std::string reason);
};

class AnalyticsOutboxError : public DatabaseError {
public:
    AnalyticsOutboxError(std::string path, std::string reason);
};

}  // namespace platform
