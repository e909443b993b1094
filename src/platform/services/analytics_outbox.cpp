/*
 * Keeps analytics reports as rows of one SQLite table, which the constructor creates if absent.
 * Append checks the arguments, stamps the clock's time, inserts the row and then tells the
 * observer, if one is set; Reports reads the rows back. The database is given RaiseOutboxError,
 * which throws AnalyticsOutboxError with the path and reason.
 */
#include "platform/services/analytics_outbox.h"

#include <nlohmann/json.hpp>

#include "platform/services/sqlite_database.h"

namespace platform {
namespace {

[[noreturn]] void RaiseOutboxError(const std::string& path, const std::string& reason) {
    throw AnalyticsOutboxError(path, reason);
}

// AUTOINCREMENT keeps SQLite from reusing the ids of deleted rows, so id order stays insertion
// order.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS analytics_outbox ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, utc_ms INTEGER NOT NULL, name TEXT NOT NULL, args TEXT NOT NULL)";

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(const std::string& folder, const Clock& clock, std::chrono::milliseconds busyTimeout)
    : db(std::make_unique<detail::SqliteDatabase>(folder, busyTimeout, &RaiseOutboxError)), clock(clock) {
    db->Exec(CreateTable);
}

AnalyticsOutbox::~AnalyticsOutbox() = default;

AnalyticsReport AnalyticsOutbox::Append(std::string_view name, std::string_view argsJson) {
    // Testing with accept first means parse sees only valid text and cannot throw a syntax error.
    // An object such as {"a":1} is valid JSON but is still refused.
    if (!nlohmann::json::accept(argsJson) || !nlohmann::json::parse(argsJson).is_array()) {
        db->Raise("the arguments of report " + std::string(name) + " are not a JSON array");
    }
    AnalyticsReport report;
    report.UtcMs = UnixMillis(clock.UtcNow());
    report.Name = std::string(name);
    report.ArgsJson = std::string(argsJson);

    detail::SqliteStatement insert(*db, "INSERT INTO analytics_outbox (utc_ms, name, args) VALUES (?1, ?2, ?3) RETURNING id");
    insert.BindInt64(1, report.UtcMs);
    insert.BindText(2, report.Name);
    insert.BindText(3, report.ArgsJson);
    if (insert.Step()) report.Id = insert.ColumnInt64(0);
    // The insert commits only when the statement runs to its end.
    while (insert.Step()) {
    }
    // Called after the insert has run to its end, so the observer gets the report with its row id.
    if (observer) observer(report);
    return report;
}

std::vector<AnalyticsReport> AnalyticsOutbox::Reports() const {
    detail::SqliteStatement select(*db, "SELECT id, utc_ms, name, args FROM analytics_outbox ORDER BY id");
    std::vector<AnalyticsReport> reports;
    while (select.Step()) {
        reports.push_back({select.ColumnInt64(0), select.ColumnInt64(1), select.ColumnText(2), select.ColumnText(3)});
    }
    return reports;
}

void AnalyticsOutbox::SetObserver(Observer newObserver) { observer = std::move(newObserver); }

}  // namespace platform
