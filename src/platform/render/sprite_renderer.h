// SpriteRenderer: a flat procedural shape in the object's xy plane, facing −z (towards a camera
// that looks along +z), drawn transparent in sorting-layer order. size is in world units before
// the object's scale; the shape fills the size.
#pragma once

#include <string>

#include "platform/core/bind_context.h"
#include "platform/core/math.h"
#include "platform/render/render_component.h"

namespace platform {

class ComponentRegistry;

// The symbols (triangle to plus) tell the ball colours apart without colour.
enum class SpriteShape {
    Square = 0, Circle = 1, RoundedRect = 2, Check = 3, Cross = 4,
    Triangle = 5, Diamond = 6, Star = 7, Ring = 8, Plus = 9,
};

// By name ("square", "circle", "roundedRect", "check", "cross", "triangle", "diamond", "star",
// "ring", "plus"); false for any other name.
bool SpriteShapeFromName(const std::string& name, SpriteShape& outShape);
// A name above or the number.
void ReadValue(const nlohmann::json& value, SpriteShape& out, const BindContext& context);

class SpriteRenderer : public RenderComponent {
public:
    // Scene fields.
    SpriteShape shape = SpriteShape::Square;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vec2 size{1.0f, 1.0f};
    float cornerRadius = 0.15f;  // rounded rectangle, in world units before scale

    void SetColor(Color value) { color = value; }
    Color GetColor() const { return color; }
};

void RegisterSpriteRenderer(ComponentRegistry& registry);

}  // namespace platform
