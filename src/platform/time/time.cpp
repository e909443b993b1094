#include "platform/time/time.h"

namespace platform {
namespace {

// Float steps summed in double: a backlog this close to one step counts as a whole step.
constexpr double cStepTolerance = 1e-5;

}  // namespace

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) fixedDeltaTime = seconds;
}

int Time::BeginFrame(float realDt) {
    if (realDt < 0.0f) realDt = 0.0f;
    ++frameCount;
    unscaledDeltaTime = realDt;
    deltaTime = realDt * timeScale;
    realTime += realDt;
    gameTime += deltaTime;

    fixedAccumulator += deltaTime;
    int steps = 0;
    while (fixedAccumulator + cStepTolerance >= fixedDeltaTime) {
        fixedAccumulator -= fixedDeltaTime;
        ++steps;
    }
    if (fixedAccumulator < 0.0) fixedAccumulator = 0.0;
    if (steps > maxFixedStepsPerFrame) steps = maxFixedStepsPerFrame;
    return steps;
}

}  // namespace platform
