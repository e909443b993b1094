// Scene: owns every scene object of the running game, in creation order, and builds objects from
// scene files and templates. Destroy is deferred to the end of the frame; loading another scene
// destroys everything not marked to survive. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/scene_file.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"

namespace platform {

class ComponentRegistry;
class RoutineRunner;
class Runtime;

class Scene {
public:
    // runtime is the engine above core that owns this scene; the scene only hands it out.
    Scene(Runtime& runtime, ComponentRegistry& registry, RoutineRunner& routines)
        : runtime(runtime), registry(registry), routines(routines) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& Engine() const { return runtime; }
    RoutineRunner& Routines() const { return routines; }
    // The loaded scene file's name, or empty before the first load.
    const std::string& Name() const;
    const std::shared_ptr<const SceneFile>& File() const { return file; }

    // A new empty object, alive at once (its components come to life as they are added).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A clone of the template under parent (or at the root), with the template's local pose.
    // Throws SceneError when the template's fields cannot be bound; nothing is left behind.
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
    // The file's template by name; empty when there is none.
    Template FindTemplate(const std::string& name) const;

    // Marks object and its children; they are freed at the end of the frame.
    void Destroy(SceneObject& object);

    // "/A/B" or "A/B" from the root; nullptr when absent or already destroyed.
    SceneObject* Find(std::string_view path) const;
    std::vector<SceneObject*> Roots() const;
    size_t ObjectCount() const { return objects.size(); }
    // Every component that is a T, in scene order (objects pending destroy excluded). Engine
    // modules ask this every frame, so the answer is kept until the scene's make-up changes.
    template <class T>
    std::vector<T*> FindAll() const {
        Found& cached = found[std::type_index(typeid(T))];
        if (cached.Version != makeUpVersion) {
            cached.Components.clear();
            for (const auto& o : objects) {
                if (o->IsPendingDestroy()) continue;
                for (T* c : o->GetComponents<T>()) cached.Components.push_back(c);
            }
            cached.Version = makeUpVersion;
        }
        std::vector<T*> typed;
        typed.reserve(cached.Components.size());
        for (Component* c : cached.Components) typed.push_back(static_cast<T*>(c));
        return typed;
    }
    // Engine: objects or components were added, marked or freed.
    void MakeUpChanged() { ++makeUpVersion; }

    // Engine: frame stages.
    // Builds the file's objects: all are created and bound before any comes to life; on a
    // failure every object built so far is freed and SceneError is raised.
    void Build(std::shared_ptr<const SceneFile> sceneFile);
    // Start hooks of components new since the last frame, then update hooks, in scene order.
    void RunStartAndUpdate();
    // Frees objects marked for destruction (destroy hooks run children first).
    void FlushDestroyed();
    // Marks every object not surviving scene loads.
    void DestroyAllButSurvivors();
    // Frees every object at once (shutdown).
    void Clear();

private:
    SceneObject& NewObject(const ObjectDesc& description, SceneObject* parent,
                           std::vector<std::pair<Component*, const ComponentDesc*>>& pending);
    void BindAll(const std::shared_ptr<const SceneFile>& sceneFile, SceneObject* treeRoot,
                 const std::vector<std::pair<Component*, const ComponentDesc*>>& pending,
                 const std::string& templateName = {});
    // Load-time checks of a build: every template binds, and what the components need is there.
    void CheckTemplates(const std::shared_ptr<const SceneFile>& sceneFile);
    void CheckNeeds(const SceneFile& sceneFile,
                    const std::vector<std::pair<Component*, const ComponentDesc*>>& pending) const;
    void BringToLife(std::vector<SceneObject*> built);
    void MarkDestroyed(SceneObject& object);
    void FreeNow(std::vector<SceneObject*> doomed);

    Runtime& runtime;
    ComponentRegistry& registry;
    RoutineRunner& routines;
    std::shared_ptr<const SceneFile> file;
    std::vector<std::unique_ptr<SceneObject>> objects;
    bool destroyPending = false;
    struct Found {
        uint64_t Version = UINT64_MAX;
        std::vector<Component*> Components;
    };
    mutable std::map<std::type_index, Found> found;
    uint64_t makeUpVersion = 0;
    std::string buildingPath;  // file of the build in progress, for messages
};

}  // namespace platform
