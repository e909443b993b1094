/*
 * Reads a text anchor from a scene value, by name or by number, and registers the text component's
 * fields under their scene names.
 */
#include "platform/render/text_mesh.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/component_registry.h"

namespace platform {

void ReadValue(const nlohmann::json& value, TextAnchor& out, const BindContext& context) {
    // The order must match TextAnchor, since the position found becomes the enum value:
    // "lowerCenter" is at index 7, which is LowerCenter.
    static const std::array<const char*, 9> names = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                                     "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i) {
            if (name == names[i]) {
                out = static_cast<TextAnchor>(i);
                return;
            }
        }
        context.Fail("unknown text anchor \"" + name + "\"");
    }
    int32_t raw = 0;
    ReadValue(value, raw, context);
    // The range is checked before the cast, which would otherwise turn 9, say, into a TextAnchor
    // that matches no enumerator.
    if (raw < 0 || raw > static_cast<int32_t>(TextAnchor::LowerRight)) context.Fail("text anchor number out of range 0..8");
    out = static_cast<TextAnchor>(raw);
}

void RegisterTextMesh(ComponentRegistry& registry) {
    registry.Register<TextMesh>("TextMesh")
        .Field("enabled", &TextMesh::enabled)
        .Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color)
        .Field("anchor", &TextMesh::anchor)
        .Field("sortingLayer", &TextMesh::sortingLayer)
        .Field("sortingOrder", &TextMesh::sortingOrder);
}

}  // namespace platform
