/*
 * Reads mesh kinds from scene data, registers the renderer's fields and manages its private
 * material copy. The copy is valid only while instanceOf equals sharedMaterial, a test shared by
 * GetMaterial and DrawnMaterial.
 */
#include "platform/render/mesh_renderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/component_registry.h"

namespace platform {

void ReadValue(const nlohmann::json& value, MeshKind& out, const BindContext& context) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "sphere") out = MeshKind::Sphere;
        else if (name == "box") out = MeshKind::Box;
        else if (name == "tube") out = MeshKind::Tube;
        else if (name == "quad") out = MeshKind::Quad;
        else context.Fail("unknown mesh \"" + name + "\" (expected sphere, box, tube or quad)");
        return;
    }
    int32_t raw = 0;
    ReadValue(value, raw, context);
    // The upper bound relies on Quad being the last enumerator.
    if (raw < 0 || raw > static_cast<int32_t>(MeshKind::Quad)) context.Fail("mesh number out of range 0..3");
    out = static_cast<MeshKind>(raw);
}

// Without a shared material a default one is made; instanceOf is then null as well, so later calls
// return that same instance.
std::shared_ptr<Material> MeshRenderer::GetMaterial() {
    // A scene file (or SetMaterial) may have replaced the shared material since the copy was made.
    if (!instance || instanceOf != sharedMaterial) {
        instance = sharedMaterial ? sharedMaterial->Copy() : std::make_shared<Material>("Default (Instance)");
        instanceOf = sharedMaterial;
    }
    return instance;
}

// Creates nothing: a copy of a replaced material is passed over, not refreshed.
const Material* MeshRenderer::DrawnMaterial() const {
    if (instance && instanceOf == sharedMaterial) return instance.get();
    return sharedMaterial.get();
}

// Clearing both matters even when the same material is set again, since the pointers would still
// match and the old copy would be drawn.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    instance.reset();
    instanceOf.reset();
}

void RegisterMeshRenderer(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("enabled", &MeshRenderer::enabled)
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("sortingLayer", &MeshRenderer::sortingLayer)
        .Field("sortingOrder", &MeshRenderer::sortingOrder);
}

}  // namespace platform
