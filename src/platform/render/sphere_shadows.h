// Soft shadows of spheres on the flat surfaces under them: the top of a box and the floor of a
// tube (the meshes of mesh_renderer.h). Each shadow is one soft ellipse lying on the highest such
// surface below the sphere, along the key light: it sits close under a resting sphere and grows
// wider, fainter and farther off as the sphere rises, which is how a player reads a ball's height.
// Inside a tube the light is taken as straight down, so the shadow stays on the tube's floor.
// Pure CPU: the quads go into the batch the renderer draws over the opaque meshes.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/quad_batch.h"

namespace platform {

struct ShadowCaster {
    Vec3 Centre{0.0f};
    float Radius = 0.5f;
};

enum class ShadowSurfaceKind { BoxTop, TubeFloor };

struct ShadowSurface {
    ShadowSurfaceKind Kind = ShadowSurfaceKind::BoxTop;
    Mat4 LocalToWorld{1.0f};  // of the box or tube mesh (its unit size, before the scale)
};

// The surface's world height under the point, or nothing when the point is outside its footprint
// or the surface is not level.
std::optional<float> SurfaceHeightUnder(const ShadowSurface& surface, Vec3 point);

// One quad per caster that has a surface below it; lightDirection is the way the light travels.
void AddSphereShadows(QuadBatch& batch, const std::vector<ShadowCaster>& casters, const std::vector<ShadowSurface>& surfaces,
                      Vec3 lightDirection);

}  // namespace platform
