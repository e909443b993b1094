// TimeUtil: time stamps in whole milliseconds since 1970-01-01 00:00:00 UTC and the local date
// as eight digits, both read from KitClock.
#pragma once

#include <cstdint>
#include <string>

namespace ballorder {

class TimeUtil {
public:
    TimeUtil() = delete;
    // Milliseconds since the epoch, the fraction cut off toward zero.
    static int64_t GetTimestamp();
    // The local date as "yyyyMMdd".
    static std::string GetDate();
};

}  // namespace ballorder
