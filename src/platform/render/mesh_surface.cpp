/*
 * Copies colour and float properties from the renderer's drawn material into a plain value,
 * keeping the struct's defaults when there is no material or a property is absent.
 */
#include "platform/render/mesh_surface.h"

#include "platform/render/mesh_renderer.h"

namespace platform {

MeshSurface SurfaceOf(const MeshRenderer& renderer) {
    MeshSurface surface;
    const Material* material = renderer.DrawnMaterial();
    if (!material) return surface;
    if (material->HasColor(MaterialColor)) surface.Base = material->GetColor(MaterialColor);
    // Base must be settled first, because it stands in for a missing highlight.
    surface.Highlight = material->HasColor(MaterialHighlightColor) ? material->GetColor(MaterialHighlightColor) : surface.Base;
    surface.Shininess = material->GetFloat(MaterialShininess, surface.Shininess);
    surface.Fresnel = material->GetFloat(MaterialFresnel, surface.Fresnel);
    return surface;
}

}  // namespace platform
