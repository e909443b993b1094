// The wall clock: UTC instants and the local calendar time. Game code takes a Clock& so tests can
// hand it a ManualClock; SystemClock::Instance() is the real one.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

struct LocalDateTime {
    int Year = 1970;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    virtual LocalDateTime LocalNow() const = 0;
};

class SystemClock final : public Clock {
public:
    static const SystemClock& Instance();
    std::chrono::system_clock::time_point UtcNow() const override;
    // The process's time zone (TZ, /etc/localtime).
    LocalDateTime LocalNow() const override;
};

// Whole milliseconds since 1970-01-01 00:00:00 UTC, the fraction cut off toward zero.
int64_t UnixMillis(std::chrono::system_clock::time_point instant);

}  // namespace platform
