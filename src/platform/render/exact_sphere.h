// Spheres drawn as themselves: instead of a mesh, each opaque, evenly scaled sphere is one
// instance of the sphere program (render_shaders.h), a quad whose pixels are shaded and depth
// tested as the true sphere (renderer-internal).
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace platform {

class MeshRenderer;

// One instance as the sphere program reads it.
struct SphereInstance {
    Vec4 Sphere{0.0f};  // world centre, radius
    Color Base;
    Vec3 Highlight{1.0f};
    Vec2 Material{48.0f, 0.0f};  // shininess, fresnel
};

// The renderer's sphere as an instance; nothing when it must stay a mesh (not a sphere, not
// opaque, or scaled unevenly, which makes it an ellipsoid).
std::optional<SphereInstance> ExactSphereOf(const MeshRenderer& renderer);

}  // namespace platform
