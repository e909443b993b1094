// An axis-aligned rectangle in screen pixels: origin bottom-left, y up.
#pragma once

#include "platform/core/math.h"

namespace platform {

struct UiRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    // Edges included, so neighbouring rectangles both claim a shared edge.
    bool Contains(Vec2 point) const {
        return point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace platform
