// Canvas: the root of a screen-space overlay. Its rectangle is the whole screen, measured in
// reference units: the screen is scaled from the reference resolution, matching its width (0),
// its height (1) or a logarithmic blend. Higher sortingOrder canvases draw and receive pointers
// on top. A Canvas below another canvas is a root of its own.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/screen.h"

namespace platform {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height
    int32_t sortingOrder = 0;

    // Screen pixels per reference unit; 1 when the screen or the reference size is empty.
    float ScaleFactor(const Screen& screen) const;
};

}  // namespace platform
