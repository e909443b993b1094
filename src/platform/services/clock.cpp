/*
 * Reads the system's wall clock, as a UTC instant or as calendar fields in local time, and turns
 * instants into whole milliseconds. LocalNow starts from UtcNow, so both readings have one source.
 */
#include "platform/services/clock.h"

#include <ctime>

namespace platform {

const SystemClock& SystemClock::Instance() {
    static const SystemClock clock;
    return clock;
}

std::chrono::system_clock::time_point SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

LocalDateTime SystemClock::LocalNow() const {
    std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
    std::tm local {};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3, March.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int64_t UnixMillis(std::chrono::system_clock::time_point instant) {
    // duration_cast truncates toward zero, before and after 1970 alike.
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

}  // namespace platform
