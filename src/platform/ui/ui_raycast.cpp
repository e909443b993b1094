#include "platform/ui/ui_raycast.h"

#include "platform/core/scene.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace platform {
namespace {

bool IsRaycastTarget(const SceneObject& object) {
    for (const Image* image : object.GetComponents<Image>()) {
        if (image->raycastTarget) return true;
    }
    for (const Label* label : object.GetComponents<Label>()) {
        if (label->raycastTarget) return true;
    }
    return false;
}

}  // namespace

SceneObject* RaycastUi(Scene& scene, const Screen& screen, Vec2 screenPoint) {
    SceneObject* topmost = nullptr;
    // Back to front, so the last element that holds the point is the one on top.
    WalkCanvases(scene, screen, [&](const UiNode& node) {
        if (node.BlocksRaycasts && IsRaycastTarget(*node.Object) && node.Space.ContainsScreenPoint(screenPoint))
            topmost = node.Object;
    });
    return topmost;
}

}  // namespace platform
