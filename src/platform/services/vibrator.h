// The device's vibration where the platform offers it without a Java plug-in: the browser build
// connects navigator.vibrate. One vibrator per process, main thread only.
#pragma once

#include <cstdint>

namespace platform {

// True when the platform took the request.
using Vibrator = bool (*)(int32_t milliseconds);

// nullptr for none.
void SetVibrator(Vibrator vibrator);
// False when no vibrator is set or it refused.
bool Vibrate(int32_t milliseconds);

}  // namespace platform
