// InputHelper: turns the first touch (TouchInput) or the left mouse button (MouseInput) into
// touch-down, move, up and click callbacks, each given the world point on the main camera's ray
// through the pointer, at a depth of minus the camera's world z. Its owner polls one of the two
// once per frame; callbacks run inside the poll. A press that starts over the user interface is
// ignored. The camera, the event system and the touches are looked up afresh at each poll.
// Without a main camera no callback runs (the presses are still tracked). Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "kit/touch_operation.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace platform {
class Runtime;
}

namespace ballorder {

class InputHelper {
public:
    explicit InputHelper(platform::Runtime& runtime);

    TouchOperation OnTouchDown;
    TouchOperation OnTouchMove;  // every polled frame a press is held, but its first
    TouchOperation OnTouchUp;
    TouchOperation OnClick;      // after OnTouchUp, when the press lasted at most 100 ms
    int64_t TouchDownTime = 0;   // ms since the epoch (GetTimestamp) of the last down
    int64_t TouchUpTime = 0;     // ms since the epoch of the last up
    float Pressure = 1.0f;       // of the first touch, at the last poll that saw one

    void MouseInput();
    void TouchInput();

    // Milliseconds since 1970-01-01 00:00:00 UTC, from WallClock.
    static int64_t GetTimestamp();

    // A press of at most this long clicks, however far the pointer travelled.
    static constexpr int64_t cClickMilliseconds = 100;

private:
    void OnUserTouchDown(platform::Vec3 position);
    void OnUserTouchMove(platform::Vec3 position);
    void OnUserTouchUp(platform::Vec3 position);
    void OnUserClick(platform::Vec3 position);

    // The point on the main camera's ray through the pixel; empty without a main camera.
    std::optional<platform::Vec3> WorldPoint(platform::Vec2 screen) const;
    // False when the scene has no event system.
    bool IsOverInterface(int pointerId) const;

    platform::Runtime& runtime;
    bool FixMouseBegan = false;
    platform::TouchPhase preTouchPhase = platform::TouchPhase::Began;
    bool fixTouchBegan = false;
};

}  // namespace ballorder
