// The placement of one UI rectangle: a 2D affine map from its local space (origin at its pivot,
// in reference units) to screen pixels, and its rectangle in that local space. Children are laid
// out against their parent's placement, from the Canvas down.
#pragma once

#include "platform/core/math.h"
#include "platform/core/screen.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Canvas;
class SceneObject;

struct RectSpace {
    glm::mat3 LocalToScreen{1.0f};
    Vec2 Min{0.0f};   // local lower-left corner, relative to the pivot
    Vec2 Size{0.0f};  // local width and height; may be negative when sizeDelta shrinks past zero

    Vec2 ToScreen(Vec2 local) const { return Vec2(LocalToScreen * glm::vec3(local, 1.0f)); }
    // The bounding box of the four corners on screen.
    UiRect ScreenBounds() const;
    // The point in local space; false when the map cannot be inverted (a zero scale).
    bool ToLocal(Vec2 screenPoint, Vec2& outLocal) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
};

// The whole screen in the canvas's reference units, pivot at its centre.
RectSpace CanvasSpace(const Canvas& canvas, const Screen& screen);
// The placement of child inside parent: from its RectTransform and its local scale and z
// rotation. An object without a RectTransform fills its parent.
RectSpace ChildSpace(const RectSpace& parent, const SceneObject& child);
// The placement of object, walking up to its nearest Canvas. Without a Canvas above it, it is
// laid out against the screen at one pixel per unit.
RectSpace SpaceOf(const SceneObject& object, const Screen& screen);

}  // namespace platform
