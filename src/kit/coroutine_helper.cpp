#include "kit/coroutine_helper.h"

namespace ballorder {

// Parameters are copied into the routine's frame, so the caller's arguments may go away.
platform::Routine CoroutineHelper::CoroutineDelay(float time, std::function<void()> method) {
    co_await platform::WaitForSeconds{time};
    if (method) method();
}

}  // namespace ballorder
