#include "platform/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/component_registry.h"

namespace platform {

void ReadValue(const nlohmann::json& value, SpriteShape& out, const BindContext& context) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "square") out = SpriteShape::Square;
        else if (name == "circle") out = SpriteShape::Circle;
        else if (name == "roundedRect") out = SpriteShape::RoundedRect;
        else if (name == "check") out = SpriteShape::Check;
        else if (name == "cross") out = SpriteShape::Cross;
        else context.Fail("unknown sprite shape \"" + name + "\" (expected square, circle, roundedRect, check or cross)");
        return;
    }
    int32_t raw = 0;
    ReadValue(value, raw, context);
    if (raw < 0 || raw > static_cast<int32_t>(SpriteShape::Cross)) context.Fail("sprite shape number out of range 0..4");
    out = static_cast<SpriteShape>(raw);
}

void RegisterSpriteRenderer(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("enabled", &SpriteRenderer::enabled)
        .Field("shape", &SpriteRenderer::shape)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("cornerRadius", &SpriteRenderer::cornerRadius)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace platform
