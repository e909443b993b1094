// MeshRenderer: draws one procedural mesh with a lit material. Mesh sizes before the object's
// scale: sphere of diameter 1; box 1 × 1 × 1; tube of diameter 1 and height 1 (y −0.5..0.5) open
// at the top with a bottom; quad 1 × 1 in the xy plane facing −z. All centred on the origin.
// The material is shared (a scene asset) until GetMaterial() is called, which gives this renderer
// its own copy, so changing it changes no other renderer.
#pragma once

#include <memory>

#include "platform/core/bind_context.h"
#include "platform/render/material.h"
#include "platform/render/render_component.h"

namespace platform {

class ComponentRegistry;

enum class MeshKind { Sphere = 0, Box = 1, Tube = 2, Quad = 3 };

// "sphere", "box", "tube", "quad" or the number.
void ReadValue(const nlohmann::json& value, MeshKind& out, const BindContext& context);

class MeshRenderer : public RenderComponent {
public:
    // Scene fields: "mesh", "material" (a material asset by name).
    MeshKind mesh = MeshKind::Sphere;
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own material, copied from the shared one on first use.
    std::shared_ptr<Material> GetMaterial();
    // Draws with material from now on (shared, not copied).
    void SetMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> GetSharedMaterial() const { return sharedMaterial; }
    // What is drawn: the own copy if one was made, else the shared material (may be null).
    const Material* DrawnMaterial() const;

private:
    std::shared_ptr<Material> instance;
    std::shared_ptr<Material> instanceOf;  // the shared material the instance was copied from
};

void RegisterMeshRenderer(ComponentRegistry& registry);

}  // namespace platform
