// EventBinding: one action bound in the scene, a method of a component on an object, written
// {"target": "/Path/To/Object", "component": "UIManager", "method": "OnRestart"}. Reading it
// checks that the object, its component and the registered method all exist, so a typo fails the
// load with a SceneError instead of a dead button.
#pragma once

#include <string>

#include "platform/core/component_registry.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace platform {

struct EventBinding {
    Ref<SceneObject> Target;
    std::string ComponentType;
    std::string Method;
    ComponentRegistry::Invoker Call;

    // Calls the method on the target's component of that type; an action whose object or
    // component is gone is skipped with an error in the log. A failure inside is logged.
    void Invoke() const;
};

void ReadValue(const Json& value, EventBinding& out, const BindContext& context);

}  // namespace platform
