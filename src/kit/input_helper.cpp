/*
 * Each poll reads the current input, ignores it while the pointer is over the interface and no
 * press is tracked, and passes the rest on as down, move or up. The OnUser methods record the time
 * stamps and run the callbacks, and a short enough press ends in a click as well. Between polls
 * only a flag for each kind of input and the last touch phase are remembered.
 */
#include "kit/input_helper.h"

#include "kit/time_util.h"
#include "platform/runtime/runtime.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_event.h"

namespace ballorder {
namespace {

using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

// Called through a copy: a callback may replace itself while it runs.
void CallIfSet(const TouchOperation& operation, Vec3 position) {
    if (!operation) return;
    TouchOperation call = operation;
    call(position);
}

constexpr int cLeftButton = 0;

}  // namespace

InputHelper::InputHelper(platform::Runtime& runtime) : runtime(runtime) {}

int64_t InputHelper::GetTimestamp() { return TimeUtil::GetTimestamp(); }

std::optional<Vec3> InputHelper::WorldPoint(Vec2 screen) const {
    platform::Camera* camera = platform::Camera::Main(runtime.GetScene());
    if (!camera) return std::nullopt;
    // A camera at z = -10 gives depth 10, its distance to the plane z = 0.
    const float depth = -camera->GetTransform().GetPosition().z;
    return camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, depth));
}

bool InputHelper::IsOverInterface(int pointerId) const {
    platform::EventSystem* events = platform::EventSystem::Find(runtime.GetScene());
    return events && events->IsPointerOverInterface(pointerId);
}

void InputHelper::TouchInput() {
    const platform::Input& input = runtime.GetInput();
    if (input.TouchCount() < 1) return;
    // Taken before the interface test, so it also follows touches that are then ignored.
    Pressure = input.GetTouch(0).Pressure;
    // A tracked press goes on while the finger is over the interface; without the flag test its up
    // would be lost there.
    if (IsOverInterface(input.GetTouch(0).FingerId) && !fixTouchBegan) return;

    const platform::Touch touch = input.GetTouch(0);
    const TouchPhase phase = touch.Phase;
    if (phase == TouchPhase::Began) {
        fixTouchBegan = true;
        if (auto point = WorldPoint(touch.Position)) OnUserTouchDown(*point);
    } else if (phase == TouchPhase::Moved) {
        if (auto point = WorldPoint(touch.Position)) OnUserTouchMove(*point);
    } else if (phase == TouchPhase::Ended && preTouchPhase != TouchPhase::Ended) {
        // An Ended seen in two polls running raises one up, because the first has already set
        // preTouchPhase to Ended.
        if (auto point = WorldPoint(touch.Position)) OnUserTouchUp(*point);
        fixTouchBegan = false;
    } else if (phase == TouchPhase::Stationary && preTouchPhase != TouchPhase::Ended) {
        if (auto point = WorldPoint(touch.Position)) OnUserTouchMove(*point);
    }
    // Canceled raises nothing and leaves fixTouchBegan as it was.
    preTouchPhase = phase;
}

void InputHelper::MouseInput() {
    const platform::Input& input = runtime.GetInput();
    if (IsOverInterface(platform::MousePointerId) && !FixMouseBegan) return;

    // Held is tested before pressed, so the frame of the press raises no move.
    if (input.GetMouseButton(cLeftButton) && FixMouseBegan) {
        if (auto point = WorldPoint(input.MousePosition())) OnUserTouchMove(*point);
    }
    // Down is handled before up and sets the flag that up requires, so a press and release
    // reported in the same frame still gives both callbacks in order.
    if (input.GetMouseButtonDown(cLeftButton)) {
        if (auto point = WorldPoint(input.MousePosition())) OnUserTouchDown(*point);
        FixMouseBegan = true;
    }
    if (input.GetMouseButtonUp(cLeftButton) && FixMouseBegan) {
        if (auto point = WorldPoint(input.MousePosition())) OnUserTouchUp(*point);
        FixMouseBegan = false;
    }
}

void InputHelper::OnUserTouchDown(Vec3 position) {
    // Stamped before the callback, which can therefore read or change the time of this press.
    TouchDownTime = GetTimestamp();
    CallIfSet(OnTouchDown, position);
}

void InputHelper::OnUserTouchMove(Vec3 position) { CallIfSet(OnTouchMove, position); }

// Down at 1000 and up at 1100 is held for 100 and clicks; up at 1101 does not. If the clock was
// set back and up reads 900, held is -100, which also clicks.
void InputHelper::OnUserTouchUp(Vec3 position) {
    TouchUpTime = GetTimestamp();
    CallIfSet(OnTouchUp, position);
    // Read back after the callback, which may have changed either stamp. Exact arithmetic: the
    // public stamps may hold anything, and a wrapped difference would invert the rule.
    int64_t held = 0;
    // The builtin returns true when the exact difference does not fit in 64 bits. Such a
    // difference is either far below zero, a click, or far above the limit, no click, so comparing
    // the two stamps settles it.
    const bool overflowed = __builtin_sub_overflow(TouchUpTime, TouchDownTime, &held);
    const bool isClick = overflowed ? TouchUpTime < TouchDownTime : held <= cClickMilliseconds;
    if (isClick) OnUserClick(position);
}

void InputHelper::OnUserClick(Vec3 position) { CallIfSet(OnClick, position); }

}  // namespace ballorder
