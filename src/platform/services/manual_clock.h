// Test double for Clock: reads whatever the test set, and moves only when told.
#pragma once

#include "platform/services/clock.h"

namespace platform {

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point utc = {}, LocalDateTime local = {})
        : utc(utc), local(local) {}

    std::chrono::system_clock::time_point UtcNow() const override { return utc; }
    LocalDateTime LocalNow() const override { return local; }

    void SetUtc(std::chrono::system_clock::time_point instant) { utc = instant; }
    void Advance(std::chrono::system_clock::duration by) { utc += by; }
    void SetLocal(const LocalDateTime& dateTime) { local = dateTime; }

private:
    std::chrono::system_clock::time_point utc;
    LocalDateTime local;
};

}  // namespace platform
