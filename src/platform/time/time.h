// Frame time: the target frame rate, the fixed physics step, the time scale, scaled game time and
// unscaled real time. All values are seconds. Game time advances by real dt × time scale once per
// frame; waits, tweens and physics steps count game time.
#pragma once

#include <cstdint>

namespace platform {

class Time {
public:
    // Seconds of game time this frame (real dt × time scale).
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double GameTime() const { return gameTime; }
    double RealTime() const { return realTime; }
    // Frames begun so far; the first frame is 1.
    int64_t FrameCount() const { return frameCount; }

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    float FixedDeltaTime() const { return fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    // A frame runs at most this many physics steps; the rest of the backlog is dropped.
    int MaxFixedStepsPerFrame() const { return maxFixedStepsPerFrame; }

    // Engine: begins a frame of realDt seconds; returns the number of fixed steps it owes.
    int BeginFrame(float realDt);

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;
    int maxFixedStepsPerFrame = 8;
    double fixedAccumulator = 0.0;
};

}  // namespace platform
