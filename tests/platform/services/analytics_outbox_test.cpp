/*
 * Sends game events through AnalyticsKit into an AnalyticsOutbox and reads them back from its
 * SQLite file. Each kit call becomes one report with a name, a UTC millisecond stamp and its
 * arguments as a JSON array, in call order. The manual clock makes the stamps predictable. Every
 * test also brings in a second user of the same file: an outbox opened later, one that reads
 * during the observer call, or a raw connection that holds the lock.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "platform/services/analytics_kit.h"
#include "platform/services/manual_clock.h"
#include "platform/services/preference_store.h"
#include "services_test_support.h"

using nlohmann::json;
using platform::AnalyticsKit;
using platform::AnalyticsOutbox;
using platform::AnalyticsReport;
using platform::ManualClock;
using services_test::TempFolder;

namespace {

std::chrono::system_clock::time_point AtMillis(int64_t ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

}  // namespace

TEST(AnalyticsOutbox, BothReportsKeepTheirArgumentsInOrderAcrossReopen) {
    TempFolder folder;
    ManualClock clock(AtMillis(1'700'000'000'123));
    {
        // The inner scope destroys this outbox before the file is opened again, so the reports
        // read below can only come from disk.
        AnalyticsOutbox outbox(folder.Str(), clock);
        AnalyticsKit kit(outbox);
        kit.GameStarted("20");
        clock.Advance(std::chrono::microseconds(4500));  // 4.5 ms: the stamp keeps whole milliseconds
        kit.GameFinished(true, 100.0f, "20", std::nullopt);
        kit.GameFinished(false, 12.5f, "3", platform::AnalyticsProperties{{"mode", "daily"}, {"hint", "off"}});
    }
    // A clock at a very different time shows that the stamps are stored with the reports and not
    // taken on reading.
    ManualClock other(AtMillis(5));
    AnalyticsOutbox reopened(folder.Str(), other);
    std::vector<AnalyticsReport> reports = reopened.Reports();
    ASSERT_EQ(reports.size(), 3u);

    EXPECT_EQ(reports[0].Name, "GameStarted");
    EXPECT_EQ(reports[0].UtcMs, 1'700'000'000'123);
    EXPECT_EQ(json::parse(reports[0].ArgsJson), json::array({"20"}));

    EXPECT_EQ(reports[1].Name, "GameFinished");
    // 123 ms plus 4.5 ms is 127.5 ms, cut to 127.
    EXPECT_EQ(reports[1].UtcMs, 1'700'000'000'127);
    json finished = json::parse(reports[1].ArgsJson);
    ASSERT_EQ(finished.size(), 4u);
    EXPECT_EQ(finished[0], true);
    // A whole-numbered float must be written as 100.0, since a plain 100 would parse as an
    // integer.
    EXPECT_TRUE(finished[1].is_number_float());
    EXPECT_EQ(finished[1].get<double>(), 100.0);
    EXPECT_EQ(finished[2], "20");
    // A missing properties argument still takes its place as null, so the array keeps four
    // entries.
    EXPECT_TRUE(finished[3].is_null());

    // Comparing parsed values ignores spacing and the order of the object's keys.
    EXPECT_EQ(json::parse(reports[2].ArgsJson),
              json::parse(R"([false, 12.5, "3", {"hint": "off", "mode": "daily"}])"));
    EXPECT_LT(reports[0].Id, reports[1].Id);
    EXPECT_LT(reports[1].Id, reports[2].Id);
}

TEST(AnalyticsOutbox, ObserverSeesEachReportAfterItIsCommitted) {
    TempFolder folder;
    ManualClock clock(AtMillis(42));
    AnalyticsOutbox outbox(folder.Str(), clock);
    AnalyticsOutbox reader(folder.Str(), clock);  // a second connection: sees committed rows only
    std::vector<std::string> seen;
    outbox.SetObserver([&](const AnalyticsReport& report) {
        std::vector<AnalyticsReport> committed = reader.Reports();
        // Guards the back() calls below. Inside the lambda, a failed assert leaves only the
        // lambda, not the test.
        ASSERT_FALSE(committed.empty());
        EXPECT_EQ(committed.back().Id, report.Id);
        EXPECT_EQ(committed.back().ArgsJson, report.ArgsJson);
        seen.push_back(report.Name + " " + report.ArgsJson);
    });
    AnalyticsKit kit(outbox);
    kit.GameStarted("1");
    kit.GameFinished(true, 100.0f, "1", std::nullopt);
    // Nothing waits before this check, so the observer has to run before each kit call returns.
    EXPECT_EQ(seen, (std::vector<std::string>{R"(GameStarted ["1"])", R"(GameFinished [true,100.0,"1",null])"}));
}

TEST(AnalyticsOutbox, SharesThePreferenceFileAndRaisesWhenRefused) {
    TempFolder folder;
    ManualClock clock(AtMillis(1));
    platform::PreferenceStore store(folder.Str());
    AnalyticsOutbox outbox(folder.Str(), clock, std::chrono::milliseconds(100));
    store.SetInt("GameDataManager.NextLevel", 4);
    AnalyticsKit(outbox).GameStarted("4");

    sqlite3* other = nullptr;
    sqlite3_open(folder.File("prefs.sqlite").c_str(), &other);
    // While this transaction is open no other connection can write to the file, so the next append
    // has to fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        AnalyticsKit(outbox).GameFinished(true, 100.0f, "4", std::nullopt);
        ADD_FAILURE() << "a locked append returned";
    } catch (const platform::AnalyticsOutboxError& error) {
        EXPECT_EQ(error.Path(), folder.File("prefs.sqlite"));
    }
    // Nothing was written, so this only releases the lock before the reads below.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The refused append leaves no row behind, and the preference in the same file keeps its
    // value.
    EXPECT_EQ(outbox.Reports().size(), 1u);
    EXPECT_EQ(store.GetInt("GameDataManager.NextLevel", 1), 4);
}
