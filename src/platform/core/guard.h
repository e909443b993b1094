// The guard around every engine call into component code: a failure is logged as an error with
// the object's name and the hook, and the frame goes on.
#pragma once

#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace platform {

template <class F>
bool CallGuarded(const Component& component, const char* hook, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        EngineLog::Error(std::string(hook) + " of " + (component.TypeName().empty() ? std::string("component") : component.TypeName()) + " on '" + component.Object().GetName() +
                         "' failed: " + e.what());
    } catch (...) {
        EngineLog::Error(std::string(hook) + " of " + (component.TypeName().empty() ? std::string("component") : component.TypeName()) + " on '" + component.Object().GetName() +
                         "' failed");
    }
    return false;
}

}  // namespace platform
