// DisplayScale: scales how an element and everything below it are drawn, about the element's
// pivot, without moving where they are laid out or where they catch pointers. For effects (a
// dialog popping in, a pulsing button) that must not change what a press hits.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class DisplayScale : public Component {
public:
    Vec2 scale{1.0f, 1.0f};
};

}  // namespace platform
