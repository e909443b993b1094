/*
 * Turns scene-file values into sprite shapes and registers the sprite component's scene fields.
 * One name table serves the name lookup, the error text that lists the accepted names and the
 * upper bound for numbers, so the three stay in step.
 */
#include "platform/render/sprite_renderer.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/component_registry.h"

namespace platform {

namespace {

// One row for each SpriteShape value, which run from 0 to 9 without gaps. ReadValue takes its
// number limit from the row count, so a new enumerator without a row would be refused as a number
// too.
constexpr std::pair<const char*, SpriteShape> ShapeNames[] = {
    {"square", SpriteShape::Square},     {"circle", SpriteShape::Circle},   {"roundedRect", SpriteShape::RoundedRect},
    {"check", SpriteShape::Check},       {"cross", SpriteShape::Cross},     {"triangle", SpriteShape::Triangle},
    {"diamond", SpriteShape::Diamond},   {"star", SpriteShape::Star},       {"ring", SpriteShape::Ring},
    {"plus", SpriteShape::Plus},
};

}  // namespace

// The match is case-sensitive, and a miss leaves outShape as it was.
bool SpriteShapeFromName(const std::string& name, SpriteShape& outShape) {
    for (const auto& [known, shape] : ShapeNames) {
        if (name == known) {
            outShape = shape;
            return true;
        }
    }
    return false;
}

void ReadValue(const nlohmann::json& value, SpriteShape& out, const BindContext& context) {
    constexpr int32_t last = static_cast<int32_t>(std::size(ShapeNames)) - 1;
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (!SpriteShapeFromName(name, out)) {
            std::string known;
            for (const auto& [shapeName, shape] : ShapeNames) known += std::string(known.empty() ? "" : ", ") + shapeName;
            context.Fail("unknown sprite shape \"" + name + "\" (expected " + known + ")");
        }
        return;
    }
    int32_t raw = 0;
    // raw is an int32_t, so this picks the integer overload and does not call itself again.
    ReadValue(value, raw, context);
    if (raw < 0 || raw > last) context.Fail("sprite shape number out of range 0.." + std::to_string(last));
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
