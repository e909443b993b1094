#include "platform/render/sphere_shadows.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/mesh_builder.h"
#include "platform/render/render_shaders.h"

namespace platform {
namespace {

// Above the surface, so the shadow does not fight it for depth.
constexpr float cLift = 0.01f;
// How dark a shadow is right under a resting sphere.
constexpr float cContactOpacity = 0.6f;

struct Placed {
    float Height = 0.0f;
    ShadowSurfaceKind Kind = ShadowSurfaceKind::BoxTop;
    float FloorRadius = 0.0f;  // a tube floor's radius in world units
};

float AxisLength(const Mat4& m, int axis) { return glm::length(Vec3(m[axis])); }

}  // namespace

std::optional<float> SurfaceHeightUnder(const ShadowSurface& surface, Vec3 point) {
    const Mat4& m = surface.LocalToWorld;
    const float up = AxisLength(m, 1);
    if (up <= 0.0f || Vec3(m[1]).y / up < 0.999f) return std::nullopt;
    const Vec3 local = Vec3(glm::inverse(m) * Vec4(point, 1.0f));
    if (surface.Kind == ShadowSurfaceKind::BoxTop) {
        if (std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f) return std::nullopt;
        return Vec3(m * Vec4(0.0f, 0.5f, 0.0f, 1.0f)).y;
    }
    const float inner = 0.5f - TubeWallThickness;
    if (local.x * local.x + local.z * local.z > inner * inner) return std::nullopt;
    return Vec3(m * Vec4(0.0f, -0.5f + TubeWallThickness, 0.0f, 1.0f)).y;
}

void AddSphereShadows(QuadBatch& batch, const std::vector<ShadowCaster>& casters, const std::vector<ShadowSurface>& surfaces,
                      Vec3 lightDirection) {
    Vec3 light = NormalizedOrZero(lightDirection);
    // A light at or above the horizon casts nothing onto level surfaces.
    if (light.y > -0.05f) return;
    const Vec3 params(BatchModeSoftDisc, 0.0f, 0.0f);
    for (const ShadowCaster& caster : casters) {
        if (caster.Radius <= 0.0f) continue;
        const float bottom = caster.Centre.y - caster.Radius;
        std::optional<Placed> best;
        for (const ShadowSurface& surface : surfaces) {
            std::optional<float> height = SurfaceHeightUnder(surface, caster.Centre);
            // A sphere sunk a little into its surface still rests on it.
            if (!height || *height > bottom + caster.Radius * 0.25f) continue;
            if (best && best->Height >= *height) continue;
            const Mat4& m = surface.LocalToWorld;
            best = Placed{*height, surface.Kind, (0.5f - TubeWallThickness) * std::min(AxisLength(m, 0), AxisLength(m, 2))};
        }
        if (!best) continue;
        const float gap = std::max(bottom - best->Height, 0.0f);
        const float rise = gap / caster.Radius;  // in radii
        Vec3 along(1.0f, 0.0f, 0.0f);
        float stretch = 1.0f;
        Vec3 centre(caster.Centre.x, best->Height + cLift, caster.Centre.z);
        if (best->Kind == ShadowSurfaceKind::BoxTop) {
            const Vec3 flat(light.x, 0.0f, light.z);
            if (glm::length(flat) > 1e-4f) along = glm::normalize(flat);
            // Where the ray from the centre along the light meets the surface.
            const float travel = (caster.Centre.y - best->Height) / -light.y;
            centre.x += light.x * travel;
            centre.z += light.z * travel;
            stretch = 1.0f / -light.y;
        }
        float across = caster.Radius * (1.05f + 0.35f * rise);
        if (best->Kind == ShadowSurfaceKind::TubeFloor) across = std::min(across, best->FloorRadius);
        const float alongHalf = across * stretch;
        const float opacity = cContactOpacity / (1.0f + 0.6f * rise * rise);
        if (opacity < 0.01f) continue;
        const float core = std::clamp(0.35f - 0.1f * rise, 0.0f, 0.35f);  // where the fall-off starts
        const Vec3 side = glm::cross(VecUp, along);
        const Vec3 a = along * alongHalf, b = side * across;
        batch.AddQuad({centre - a - b, centre + a - b, centre + a + b, centre - a + b}, {0.0f, 0.0f}, {1.0f, 1.0f},
                      Color{0.0f, 0.0f, 0.0f, opacity}, Vec4(params, 0.0f), core);
    }
}

}  // namespace platform
