/*
 * Decides whether a renderer can be drawn as a sphere instance and fills that instance from its
 * surface and world transform.
 */
#include "platform/render/exact_sphere.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_surface.h"

namespace platform {

std::optional<SphereInstance> ExactSphereOf(const MeshRenderer& renderer) {
    if (renderer.mesh != MeshKind::Sphere) return std::nullopt;
    const MeshSurface surface = SurfaceOf(renderer);
    if (!surface.IsOpaque()) return std::nullopt;
    const Transform& transform = renderer.GetTransform();
    const Vec3 scale = glm::abs(transform.GetLossyScale());
    constexpr float cEven = 1e-4f;
    // The tolerance is relative to x: at scale 2 the axes may differ by 0.0002. With all axes zero
    // the differences pass, so the last test rejects that.
    if (std::abs(scale.x - scale.y) > cEven * scale.x || std::abs(scale.x - scale.z) > cEven * scale.x || scale.x <= 0.0f) {
        return std::nullopt;
    }
    const Vec3 centre = transform.GetPosition();
    // The mesh has diameter 1, hence the half.
    return SphereInstance{.Sphere = Vec4(centre, 0.5f * scale.x),
                          .Base = surface.Base,
                          .Highlight = Vec3(surface.Highlight.R, surface.Highlight.G, surface.Highlight.B),
                          .Material = Vec2(surface.Shininess, surface.Fresnel)};
}

}  // namespace platform
