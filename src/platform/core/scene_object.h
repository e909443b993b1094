// SceneObject: a named node of the scene with an active flag, a Transform, components and
// children. The Scene owns every object; code keeps Ref<SceneObject> across frames. Destroy marks
// the object (and its children) and the scene frees it at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

class SceneObject final : public EngineObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& GetName() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    // "/Parent/Child": the path of names from the scene's root.
    std::string Path() const;

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return scene; }
    Runtime& Engine() const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // True from Destroy until the object is freed at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy; }
    // Keeps this object (moved to the scene's root) when another scene is loaded.
    void SurviveSceneLoads();
    bool SurvivesSceneLoads() const { return survivesSceneLoads; }

    // The first component that is a T, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }
    // The first T on this object or a descendant, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    Component* GetComponentByTypeName(std::string_view typeName) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Attaches component; it comes to life at once if this object is alive and active.
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Engine: called by Transform when the parent changed.
    void OnParentChanged();

private:
    friend class Scene;
    void RefreshActivation();
    void AwakeAll();

    Scene& scene;
    std::string name;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool alive = false;  // false while a load or clone is still building it
    bool pendingDestroy = false;
    bool survivesSceneLoads = false;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : transform.Children()) {
        if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace platform
