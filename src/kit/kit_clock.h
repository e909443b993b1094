// KitClock: the wall clock behind the kit's static time operations (TimeUtil, the touch stamps
// of InputHelper). Process-wide because those operations are static; the system clock unless a
// test or a replay installs another. Main thread only.
#pragma once

#include "platform/services/clock.h"

namespace ballorder {

class KitClock {
public:
    KitClock() = delete;
    static const platform::Clock& Get();
    // clock must outlive its use; nullptr restores the system clock.
    static void Set(const platform::Clock* clock);
};

// Installs a clock for one scope (tests).
class ScopedKitClock {
public:
    explicit ScopedKitClock(const platform::Clock& clock) { KitClock::Set(&clock); }
    ~ScopedKitClock() { KitClock::Set(nullptr); }
    ScopedKitClock(const ScopedKitClock&) = delete;
    ScopedKitClock& operator=(const ScopedKitClock&) = delete;
};

}  // namespace ballorder
