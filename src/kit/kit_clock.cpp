/*
 * Holds one non-owning clock pointer, null until one is set. It is looked up at each Get, so a
 * change applies from the next call.
 */
#include "kit/kit_clock.h"

namespace ballorder {
namespace {

const platform::Clock*& Installed() {
    static const platform::Clock* clock = nullptr;
    return clock;
}

}  // namespace

const platform::Clock& KitClock::Get() {
    const platform::Clock* clock = Installed();
    return clock ? *clock : platform::SystemClock::Instance();
}

void KitClock::Set(const platform::Clock* clock) { Installed() = clock; }

}  // namespace ballorder
