/*
 * Computes where UI rectangles land on screen. CanvasSpace makes the root placement, ChildSpace
 * derives one level from the one above, and SpaceOf chains them for a single object. The resulting
 * map serves both ways: local to screen for bounds, screen to local for hit tests.
 */
#include "platform/ui/rect_space.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

glm::mat3 Translation(Vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Rotation about z and scale in the plane of the screen, from the object's local pose.
glm::mat3 RotationScale(const Transform& transform) {
    Vec3 scale = transform.GetLocalScale();
    Vec3 axis = transform.GetLocalRotation() * VecRight;
    // The angle is read off the turned x axis. A 90 degree turn with scale (2, 1) gives columns
    // (0, 2) and (-1, 0).
    float angle = std::atan2(axis.y, axis.x);
    float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

}  // namespace

UiRect RectSpace::ScreenBounds() const {
    Vec2 corners[4] = {ToScreen(Min), ToScreen(Min + Vec2(Size.x, 0.0f)), ToScreen(Min + Vec2(0.0f, Size.y)),
                       ToScreen(Min + Size)};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectSpace::ToLocal(Vec2 screenPoint, Vec2& outLocal) const {
    float det = glm::determinant(LocalToScreen);
    // A collapsed or non-finite map has no usable inverse; returning here leaves outLocal
    // untouched.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    outLocal = Vec2(glm::inverse(LocalToScreen) * glm::vec3(screenPoint, 1.0f));
    return true;
}

bool RectSpace::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    if (!ToLocal(screenPoint, local)) return false;
    // With a negative Size, Min is the upper corner, so the ends are ordered first; edges count as
    // inside.
    Vec2 low = glm::min(Min, Min + Size), high = glm::max(Min, Min + Size);
    return local.x >= low.x && local.x <= high.x && local.y >= low.y && local.y <= high.y;
}

RectSpace CanvasSpace(const Canvas& canvas, const Screen& screen) {
    // At 1920x1080 with scale 1.5 the canvas is 1280x720 units, Min is (-640, -360) and the origin
    // maps to pixel (960, 540).
    float scale = canvas.ScaleFactor(screen);
    RectSpace space;
    space.Size = Vec2(static_cast<float>(screen.Width), static_cast<float>(screen.Height)) / scale;
    space.Min = -0.5f * space.Size;
    space.LocalToScreen = Translation(0.5f * Vec2(screen.Width, screen.Height)) * glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(0, 0, 1));
    return space;
}

RectSpace ChildSpace(const RectSpace& parent, const SceneObject& child) {
    const RectTransform* rect = child.GetComponent<RectTransform>();
    if (!rect) return parent;
    Vec2 anchorLow = parent.Min + rect->anchorMin * parent.Size;
    Vec2 anchorHigh = parent.Min + rect->anchorMax * parent.Size;
    RectSpace space;
    // Equal anchors leave sizeDelta as the whole size; anchors 0 and 1 in a parent 400 wide with
    // sizeDelta -20 give 380.
    space.Size = (anchorHigh - anchorLow) + rect->sizeDelta;
    space.Min = -rect->pivot * space.Size;
    Vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * rect->pivot + rect->anchoredPosition;
    // Read right to left: scale and turn about the pivot, move the pivot to its place in the
    // parent, then apply the parent's map. Swapping the first two would turn and scale the offset
    // as well.
    space.LocalToScreen = parent.LocalToScreen * Translation(pivotInParent) * RotationScale(child.GetTransform());
    return space;
}

RectSpace SpaceOf(const SceneObject& object, const Screen& screen) {
    std::vector<const SceneObject*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
        canvas = t->Object().GetComponent<Canvas>();
        // The canvas object stays out of the chain: its placement comes from CanvasSpace, not from
        // a RectTransform of its own.
        if (canvas) break;
        chain.push_back(&t->Object());
    }
    RectSpace space;
    if (canvas) {
        space = CanvasSpace(*canvas, screen);
    } else {
        space.Size = Vec2(static_cast<float>(screen.Width), static_cast<float>(screen.Height));
        space.Min = Vec2(0.0f);
    }
    // The chain was built from the object upwards, so it is run backwards to start at the top.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) space = ChildSpace(space, **it);
    return space;
}

}  // namespace platform
