// TextMesh: a line (or lines, split at '\n') of text in the world, in the object's xy plane facing
// −z, drawn transparent in sorting-layer order. characterSize is the height of one line in world
// units before the object's scale; anchor says which point of the text's box sits at the object.
#pragma once

#include <string>

#include "platform/core/bind_context.h"
#include "platform/core/math.h"
#include "platform/render/render_component.h"

namespace platform {

class ComponentRegistry;

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// "upperLeft" … "lowerRight" or the number.
void ReadValue(const nlohmann::json& value, TextAnchor& out, const BindContext& context);

class TextMesh : public RenderComponent {
public:
    // Scene fields.
    std::string text;  // UTF-8
    float characterSize = 1.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAnchor anchor = TextAnchor::MiddleCenter;
};

void RegisterTextMesh(ComponentRegistry& registry);

}  // namespace platform
