// Image: a filled rectangle (or a named procedural sprite the renderer knows) covering its
// RectTransform. A raycast target catches pointers, so what lies under it gets none.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Image : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    std::string sprite;  // empty: a plain rectangle
};

}  // namespace platform
