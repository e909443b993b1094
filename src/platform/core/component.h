// Component: a piece of behaviour or data attached to a scene object. The engine calls its hooks
// inside a guard that logs a failure with the object's name and lets the frame go on:
//   OnAwake   once, when the object comes to life active (scene load or clone, parents first,
//             every object of a load before any OnStart), or at its first activation;
//   OnStart   once, before the first OnUpdate it takes part in;
//   OnUpdate  once per frame while the object is active in the hierarchy;
//   OnEnable / OnDisable when the object becomes active / inactive in the hierarchy;
//   OnDestroy at the end of the frame of its object's destruction (children first), if awoken.
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace platform {

class Runtime;
class SceneObject;
class Transform;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Object() const { return *owner; }
    Transform& GetTransform() const;
    Runtime& Engine() const;
    // The name this type was registered under (scene files), or empty for unregistered types.
    const std::string& TypeName() const { return typeName; }
    bool IsActiveAndEnabled() const;

    // Runs routine at once up to its first wait; it ends at the latest when this component does.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class ComponentRegistry;

    SceneObject* owner = nullptr;
    std::string typeName;
    bool awoken = false;
    bool started = false;
};

}  // namespace platform
