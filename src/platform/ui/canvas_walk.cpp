/*
 * Visits UI nodes in paint order, carrying placement and group state down from each canvas.
 * WalkCanvases collects and sorts the active canvases and builds a root node for each; Visit then
 * applies the object's own groups, calls the visitor and derives the children's nodes from the
 * parent's. Two placements travel side by side, so display scaling reaches drawing without
 * touching layout.
 */
#include "platform/ui/canvas_walk.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/display_scale.h"

namespace platform {
namespace {

// The scale goes on the right, so it acts in local space before the map to screen; the pivot is
// the origin there and stays put.
RectSpace Displayed(RectSpace space, const SceneObject& object) {
    for (const DisplayScale* display : object.GetComponents<DisplayScale>())
        space.LocalToScreen = space.LocalToScreen * glm::mat3(glm::vec3(display->scale.x, 0, 0), glm::vec3(0, display->scale.y, 0), glm::vec3(0, 0, 1));
    return space;
}

// node is taken by value: the alpha and raycast changes made here reach the subtree but not the
// siblings.
void Visit(SceneObject& object, UiNode node, const std::function<void(const UiNode&)>& visit) {
    if (!object.IsActiveInHierarchy() || object.IsPendingDestroy()) return;
    node.Object = &object;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        node.Alpha *= group->alpha;
        node.BlocksRaycasts = node.BlocksRaycasts && group->blocksRaycasts;
    }
    visit(node);
    // The visitor may change the hierarchy only through deferred operations, but copy anyway.
    auto children = object.GetTransform().Children();
    for (Transform* child : children) {
        SceneObject& childObject = child->Object();
        if (childObject.GetComponent<Canvas>()) continue;  // walked as a root of its own
        UiNode childNode = node;
        childNode.Space = ChildSpace(node.Space, childObject);
        childNode.DrawSpace = Displayed(ChildSpace(node.DrawSpace, childObject), childObject);
        Visit(childObject, childNode, visit);
    }
}

}  // namespace

void WalkCanvases(Scene& scene, const Screen& screen, const std::function<void(const UiNode&)>& visit) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindAll<Canvas>()) {
        if (canvas->Object().IsActiveInHierarchy()) canvases.push_back(canvas);
    }
    // Stable, so canvases of equal sortingOrder keep the order FindAll gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        UiNode root;
        root.Root = canvas;
        root.Space = CanvasSpace(*canvas, screen);
        root.DrawSpace = Displayed(root.Space, canvas->Object());
        // Groups above the canvas still fade it.
        for (Transform* t = canvas->GetTransform().GetParent(); t; t = t->GetParent()) {
            for (const CanvasGroup* group : t->Object().GetComponents<CanvasGroup>()) {
                root.Alpha *= group->alpha;
                root.BlocksRaycasts = root.BlocksRaycasts && group->blocksRaycasts;
            }
        }
        Visit(canvas->Object(), root, visit);
    }
}

}  // namespace platform
