// Label: one line of text in its RectTransform, centred vertically. fontSize is in reference
// units, so it scales with the canvas and with the object's scale. Not a raycast target unless
// asked: a title over the board must not swallow touches.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/text_alignment.h"

namespace platform {

class Label : public Component {
public:
    std::string text;
    float fontSize = 40.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
    bool raycastTarget = false;

    void SetText(std::string newText) { text = std::move(newText); }
};

}  // namespace platform
