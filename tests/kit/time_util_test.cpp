/*
 * Checks the kit's clock and log functions against sources the tests control. The time tests
 * install a ManualClock through ScopedKitClock, set its UTC or local time and compare exact
 * results; with no clock installed, they can only bound the result or check its shape. The log
 * test collects level and text through a sink of its own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "kit/input_helper.h"
#include "kit/kit_clock.h"
#include "kit/log.h"
#include "kit/time_util.h"
#include "platform/core/log.h"
#include "platform/services/manual_clock.h"

namespace ballorder {
namespace {

using namespace std::chrono;
using Instant = system_clock::time_point;

TEST(TimeUtil, TimestampsAreWholeMillisecondsSinceTheEpoch) {
    struct Case {
        Instant At;
        int64_t Expected;
    };
    // Sub-millisecond parts are cut off, not rounded: 1500999 microseconds give 1500, where
    // rounding would give 1501.
    const Case cases[] = {
        {Instant{} + milliseconds(1500), 1500},
        {Instant{} + microseconds(1500500), 1500},  // half a millisecond later: still 1500
        {Instant{} + microseconds(1500999), 1500},
        {Instant{} + milliseconds(1700000000123), 1700000000123},
    };
    platform::ManualClock clock;
    // Declared after the clock, so it is destroyed first and the installed clock never dangles.
    ScopedKitClock installed(clock);
    for (const Case& c : cases) {
        clock.SetUtc(c.At);
        EXPECT_EQ(TimeUtil::GetTimestamp(), c.Expected);
        EXPECT_EQ(InputHelper::GetTimestamp(), c.Expected);
    }
}

TEST(TimeUtil, TheSystemClockGivesTodaysStamp) {
    const int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const int64_t stamp = TimeUtil::GetTimestamp();
    const int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, stamp);
    EXPECT_LE(stamp, after);
}

TEST(TimeUtil, TheDateIsEightDigitsOfTheLocalDate) {
    platform::ManualClock clock;
    ScopedKitClock installed(clock);
    clock.SetLocal({2024, 3, 9, 23, 59, 59});
    EXPECT_EQ(TimeUtil::GetDate(), "20240309");
    // A three-digit year is padded with a zero, so 812 becomes "0812" and the length stays eight.
    clock.SetLocal({812, 12, 31, 0, 0, 0});
    EXPECT_EQ(TimeUtil::GetDate(), "08121231");

    KitClock::Set(nullptr);
    const std::string today = TimeUtil::GetDate();
    ASSERT_EQ(today.size(), 8u);
    for (char c : today) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << today;
}

TEST(Log, WritesTheTextUnchangedAtItsLevel) {
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
    platform::EngineLog::SetSink([&](platform::LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    Log::i("hello %s");
    Log::e("  broken\n");
    // The sink holds a reference to the local lines, so it goes before an ASSERT can return early.
    platform::EngineLog::SetSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(platform::LogLevel::Info, std::string("hello %s")));
    EXPECT_EQ(lines[1], std::make_pair(platform::LogLevel::Error, std::string("  broken\n")));
}

}  // namespace
}  // namespace ballorder
