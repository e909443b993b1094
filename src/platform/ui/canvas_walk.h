// Walks every active canvas back to front: canvases by ascending sortingOrder (scene order on a
// tie), each one's objects depth first with earlier siblings first. So the last element visited
// that covers a point is the topmost one. Inactive objects and their subtrees are skipped.
#pragma once

#include <functional>

#include "platform/core/screen.h"
#include "platform/ui/rect_space.h"

namespace platform {

class Canvas;
class Scene;
class SceneObject;

struct UiNode {
    SceneObject* Object = nullptr;
    const Canvas* Root = nullptr;
    RectSpace Space;               // layout and pointers
    RectSpace DrawSpace;           // drawing: Space with the DisplayScales down to this object
    float Alpha = 1.0f;            // product of the CanvasGroup alphas down to this object
    bool BlocksRaycasts = true;    // false below a CanvasGroup that lets pointers through
};

void WalkCanvases(Scene& scene, const Screen& screen, const std::function<void(const UiNode&)>& visit);

}  // namespace platform
