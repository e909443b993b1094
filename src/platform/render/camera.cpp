/*
 * Converts between world space, the camera's view space and screen pixels, and picks the scene's
 * main camera. World points go through the view and projection matrices to pixels; the way back
 * skips matrix inversion and builds a view-space point from the field of view, then turns it by
 * the camera's rotation. Both ways leave out the object's scale, so they agree with each other.
 */
#include "platform/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/component_registry.h"
#include "platform/runtime/runtime.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// The view-space point (x right, y up, z forward) at depth z through normalised device x, y.
Vec3 ViewPointAt(float ndcX, float ndcY, float depth, float fieldOfView, float aspect) {
    // Half the view's height at depth 1. At 60 degrees it is about 0.577, so the top edge at depth
    // 10 lies 5.77 up; with an aspect of 2 the right edge lies 11.5 across.
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    return Vec3(ndcX * depth * tanHalf * aspect, ndcY * depth * tanHalf, depth);
}

}  // namespace

Camera* Camera::Main(Scene& scene) {
    Camera* first = nullptr;
    for (Camera* camera : scene.FindAll<Camera>()) {
        if (!camera->Object().IsActiveInHierarchy()) continue;
        if (camera->isMain) return camera;
        // Only remembered, not returned, since a later camera may be marked isMain.
        if (!first) first = camera;
    }
    return first;
}

float Camera::Aspect() const {
    const Screen& screen = Engine().GetScreen();
    // A screen without a size would divide by zero or give a useless projection, so it counts as
    // square.
    if (screen.Width <= 0 || screen.Height <= 0) return 1.0f;
    return static_cast<float>(screen.Width) / static_cast<float>(screen.Height);
}

Mat4 Camera::ViewMatrix() const {
    // The camera's pose without its scale: a scaled camera object must not zoom the view.
    const Transform& transform = GetTransform();
    Mat4 cameraToWorld = glm::translate(Mat4(1.0f), transform.GetPosition()) * glm::mat4_cast(transform.GetRotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    // Left-handed to match the +z view direction, with normalised depth from -1 to 1.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Screen& screen = Engine().GetScreen();
    Vec3 view = Vec3(ViewMatrix() * Vec4(world, 1.0f));
    Vec4 clip = ProjectionMatrix() * Vec4(view, 1.0f);
    // clip.w equals the view depth here, so it is near zero for points in the camera's own plane,
    // which have no pixel. They get x and y of 0.
    if (std::abs(clip.w) < 1e-12f) return Vec3(0.0f, 0.0f, view.z);
    float ndcX = clip.x / clip.w;
    float ndcY = clip.y / clip.w;
    // On a screen 1920 wide, ndcX 0.5 lands on pixel 1440. Behind the camera the negative w
    // mirrors x and y, so callers must look at the sign of z before using the pixel.
    return Vec3((ndcX + 1.0f) * 0.5f * static_cast<float>(screen.Width), (ndcY + 1.0f) * 0.5f * static_cast<float>(screen.Height), view.z);
}

Vec3 Camera::ViewPointThrough(Vec2 screen, float depth) const {
    const Screen& size = Engine().GetScreen();
    // Undoes the mapping of WorldToScreenPoint: pixel 1440 of 1920 gives 0.5. A screen without a
    // size is treated as if its centre were meant.
    float ndcX = size.Width > 0 ? screen.x / static_cast<float>(size.Width) * 2.0f - 1.0f : 0.0f;
    float ndcY = size.Height > 0 ? screen.y / static_cast<float>(size.Height) * 2.0f - 1.0f : 0.0f;
    return ViewPointAt(ndcX, ndcY, depth, fieldOfView, Aspect());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Transform& transform = GetTransform();
    return transform.GetPosition() + transform.GetRotation() * ViewPointThrough(Vec2(screen), screen.z);
}

// Depth 1 is arbitrary: any positive depth gives the same direction once normalised.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Transform& transform = GetTransform();
    return Ray{transform.GetPosition(), NormalizedOrZero(transform.GetRotation() * ViewPointThrough(screen, 1.0f))};
}

Ray Camera::RayThrough(Vec3 world) const {
    const Vec3 origin = GetTransform().GetPosition();
    return Ray{origin, NormalizedOrZero(world - origin)};
}

// The field of view excludes both bounds: at 0 the view has no width, and at 180 the tangent of
// the half angle has no finite value.
void RegisterCamera(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView, Within<float>{.Min = 0.0f, .Max = 180.0f, .AboveMin = true, .BelowMax = true})
        .Field("nearClipPlane", &Camera::nearClipPlane, Positive<float>())
        .Field("farClipPlane", &Camera::farClipPlane, Positive<float>())
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("backgroundTopColor", &Camera::backgroundTopColor)
        .Field("isMain", &Camera::isMain);
}

}  // namespace platform
