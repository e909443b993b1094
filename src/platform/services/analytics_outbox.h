// The durable outbox of analytics reports: one row per report in prefs.sqlite (table
// analytics_outbox), committed before Append returns. Nothing is sent anywhere; a transport, if
// one is ever added, drains this table. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/clock.h"
#include "platform/services/database_error.h"

namespace platform {

namespace detail {
class SqliteDatabase;
}

struct AnalyticsReport {
    int64_t Id = 0;      // increases with every report, never reused
    int64_t UtcMs = 0;   // UnixMillis of the clock when the report was made
    std::string Name;
    std::string ArgsJson;  // the arguments as a JSON array, in call order
};

class AnalyticsOutbox {
public:
    using Observer = std::function<void(const AnalyticsReport&)>;

    // Opens the outbox in folder/prefs.sqlite (the preference store's file). The clock must
    // outlive the outbox. Throws AnalyticsOutboxError when the file cannot be opened.
    explicit AnalyticsOutbox(const std::string& folder, const Clock& clock = SystemClock::Instance(),
                             std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(5000));
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Stores one report; argsJson must be a JSON array. Throws AnalyticsOutboxError when the
    // write is refused. The observer sees the report after it is committed.
    AnalyticsReport Append(std::string_view name, std::string_view argsJson);

    // Every stored report, oldest first.
    std::vector<AnalyticsReport> Reports() const;

    // Called for each report this outbox stores; an empty observer stops it.
    void SetObserver(Observer observer);

private:
    std::unique_ptr<detail::SqliteDatabase> db;
    const Clock& clock;
    Observer observer;
};

}  // namespace platform
