// CoroutineHelper: delayed calls as routines. The routine is built unstarted; its owner starts it
// with StartRoutine and may stop it. Once started it waits `time` seconds of scaled game time and
// then calls `method` once, never inside the call that started it; it ends with its owner.
#pragma once

#include <functional>

#include "platform/core/routine.h"

namespace ballorder {

class CoroutineHelper {
public:
    CoroutineHelper() = delete;
    // An empty method is allowed: the routine then only waits.
    static platform::Routine CoroutineDelay(float time, std::function<void()> method);
};

}  // namespace ballorder
