/*
 * Keeps a scene object's components in step with whether the object is active. SetActive and a
 * change of parent both lead to RefreshActivation, which combines the object's own flag with its
 * parent's state, runs the component callbacks on a change and then recurses into the children.
 * AddComponent gives a component that arrives later the same callbacks. They run only while the
 * object is alive and not marked for destruction.
 */
#include "platform/core/scene_object.h"

#include "platform/core/guard.h"
#include "platform/core/scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name) : scene(scene), name(std::move(name)), transform(*this) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the object.
    while (!components.empty()) components.pop_back();
}

Runtime& SceneObject::Engine() const { return scene.Engine(); }

std::string SceneObject::Path() const {
    std::string path;
    // Walks up to the root and puts each name in front: Wheel under Car gives "/Wheel", then
    // "/Car/Wheel".
    for (const Transform* t = &transform; t; t = t->GetParent()) path = "/" + t->Object().GetName() + path;
    return path;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActivation();
}

void SceneObject::OnParentChanged() { RefreshActivation(); }

void SceneObject::RefreshActivation() {
    Transform* parent = transform.GetParent();
    // Reads the parent's stored result instead of walking up, so a parent must be refreshed before
    // its children.
    bool now = activeSelf && (!parent || parent->Object().activeInHierarchy);
    if (now != activeInHierarchy) {
        // Stored before the callbacks run, so they see the new state.
        activeInHierarchy = now;
        if (alive && !pendingDestroy) {
            if (now) {
                AwakeAll();
                // Goes by index because a callback may add a component, and the growing vector
                // would invalidate iterators.
                for (size_t i = 0; i < components.size(); ++i) {
                    Component& c = *components[i];
                    CallGuarded(c, "OnEnable", [&] { c.OnEnable(); });
                }
            } else {
                for (size_t i = 0; i < components.size(); ++i) {
                    Component& c = *components[i];
                    if (c.awoken) CallGuarded(c, "OnDisable", [&] { c.OnDisable(); });
                }
            }
        }
    }
    // Children follow, even when this object's state is unchanged (a child may have moved here).
    auto children = transform.Children();
    // The list is a copy, since callbacks may reparent objects while this loop runs.
    for (Transform* child : children) child->Object().RefreshActivation();
}

void SceneObject::AwakeAll() {
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.awoken) continue;
        // Set before the call, so a nested AwakeAll does not run OnAwake twice.
        c.awoken = true;
        CallGuarded(c, "OnAwake", [&] { c.OnAwake(); });
    }
}

void SceneObject::SurviveSceneLoads() {
    if (transform.GetParent()) transform.SetParent(nullptr, true);
    survivesSceneLoads = true;
}

Component* SceneObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components) {
        if (c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    components.push_back(std::move(component));
    scene.MakeUpChanged();
    if (alive && activeInHierarchy && !pendingDestroy) {
        added.awoken = true;
        CallGuarded(added, "OnAwake", [&] { added.OnAwake(); });
        // OnAwake may have deactivated the object or left the component without an owner, so both
        // are checked again.
        if (added.owner && activeInHierarchy) CallGuarded(added, "OnEnable", [&] { added.OnEnable(); });
    }
    return added;
}

}  // namespace platform
