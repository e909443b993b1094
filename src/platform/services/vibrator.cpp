/*
 * Holds one process-wide function pointer and forwards requests to it; while unset, the
 * short-circuit yields false.
 */
#include "platform/services/vibrator.h"

namespace platform {
namespace {

Vibrator currentVibrator = nullptr;

}  // namespace

void SetVibrator(Vibrator vibrator) { currentVibrator = vibrator; }

bool Vibrate(int32_t milliseconds) { return currentVibrator && currentVibrator(milliseconds); }

}  // namespace platform
