// What an element learns of the pointer that reached it. Touches are identified by their finger
// id, the mouse by MousePointerId.
#pragma once

#include "platform/core/math.h"

namespace platform {

inline constexpr int MousePointerId = -1;

struct PointerEvent {
    int PointerId = MousePointerId;
    Vec2 Position{0.0f};       // screen pixels now
    Vec2 PressPosition{0.0f};  // screen pixels where the press began
};

}  // namespace platform
