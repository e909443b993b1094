/*
 * Checks the conversion of time points to Unix milliseconds and of local times to text, with
 * tables of fixed inputs. The last test formats the real current time, so it can check only the
 * form of the result.
 */
#include <gtest/gtest.h>

#include "platform/services/date_format.h"
#include "platform/services/manual_clock.h"

using namespace std::chrono;
using platform::FormatDateTime;
using platform::LocalDateTime;
using platform::UnixMillis;

TEST(Clock, UnixMillisCutsTheFractionTowardZero) {
    struct Case {
        microseconds sinceEpoch;
        int64_t expected;
    };
    // Truncating and rounding down differ only below zero: -1500 us is -1.5 ms and gives -1, where
    // rounding down would give -2.
    const Case cases[] = {
        {microseconds(1500000), 1500},    // 00:00:01.5
        {microseconds(1500500), 1500},    // half a millisecond later
        {microseconds(-500), 0},          // before 1970, toward zero
        {microseconds(-1500), -1},
        {seconds(1'700'000'000), 1'700'000'000'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnixMillis(system_clock::time_point(duration_cast<system_clock::duration>(c.sinceEpoch))), c.expected)
            << c.sinceEpoch.count() << " us";
    }
}

TEST(Clock, FormatDateTimeFillsPatternFields) {
    const LocalDateTime march{2024, 3, 9, 7, 5, 0};
    struct Case {
        LocalDateTime when;
        const char* pattern;
        const char* expected;
    };
    // The year is padded to four digits, so 999 becomes 0999, and text that is not a field is
    // copied as it is.
    const Case cases[] = {
        {march, "yyyyMMdd", "20240309"},
        {march, "yyyy-MM-dd HH:mm:ss", "2024-03-09 07:05:00"},
        {{999, 12, 31, 23, 59, 59}, "yyyyMMdd", "09991231"},
        {march, "day dd, y", "day 09, y"},  // lone letters are not fields
        {march, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.when, c.pattern), c.expected) << c.pattern;
}

TEST(Clock, SystemClockLocalDateHasEightDigits) {
    std::string date = FormatDateTime(platform::SystemClock::Instance().LocalNow(), "yyyyMMdd");
    ASSERT_EQ(date.size(), 8u);
    EXPECT_EQ(date.find_first_not_of("0123456789"), std::string::npos) << date;
}
