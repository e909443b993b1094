// Which UI element is under a screen point: the topmost active Image or Label marked as a
// raycast target whose rectangle holds the point (rotation included), not below a CanvasGroup
// that lets pointers through. No camera: every canvas is a screen overlay.
#pragma once

#include "platform/core/math.h"
#include "platform/core/screen.h"

namespace platform {

class Scene;
class SceneObject;

// The element's object, or nullptr when the point is over no raycast target.
SceneObject* RaycastUi(Scene& scene, const Screen& screen, Vec2 screenPoint);

}  // namespace platform
