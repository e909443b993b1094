/*
 * Reads a scene-bound action from JSON and later calls it. ReadValue resolves the target and the
 * registered method once, at load; Invoke looks the component up again on each call, because the
 * object or component may have gone since.
 */
#include "platform/ui/event_binding.h"

#include "platform/core/guard.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace platform {
namespace {

// The last line dereferences the iterator, so this relies on Fail not returning.
std::string ReadText(const Json& value, const char* key, const BindContext& context) {
    auto it = value.find(key);
    if (it == value.end() || !it->is_string() || it->get<std::string>().empty())
        context.Fail(std::string("an action needs a text \"") + key + "\"");
    return it->get<std::string>();
}

}  // namespace

void EventBinding::Invoke() const {
    SceneObject* object = Target.Get();
    if (!object) {
        EngineLog::Error("action " + ComponentType + "." + Method + ": its object is gone");
        return;
    }
    Component* component = object->GetComponentByTypeName(ComponentType);
    // Call is also empty in a binding that ReadValue never filled.
    if (!component || !Call) {
        EngineLog::Error("action " + ComponentType + "." + Method + ": '" + object->Path() + "' has no " + ComponentType);
        return;
    }
    CallGuarded(*component, Method.c_str(), [&] { Call(*component); });
}

void ReadValue(const Json& value, EventBinding& out, const BindContext& context) {
    if (!value.is_object()) context.Fail("expected an action {\"target\", \"component\", \"method\"}, got " + value.dump());
    // Unknown keys are refused first, so a misspelt key is named in the message instead of showing
    // up as a missing one.
    for (const auto& [key, item] : value.items()) {
        if (key != "target" && key != "component" && key != "method") context.Fail("an action has no key \"" + key + "\"");
    }
    std::string path = ReadText(value, "target", context);
    std::string type = ReadText(value, "component", context);
    std::string method = ReadText(value, "method", context);
    SceneObject& target = context.ResolveObject(path);
    const ComponentRegistry& registry = target.Engine().Registry();
    if (!registry.Has(type)) context.Fail("action names an unknown component type \"" + type + "\"");
    ComponentRegistry::Invoker call = registry.FindMethod(type, method);
    if (!call) context.Fail("action names \"" + type + "." + method + "\", which is no method of " + type);
    if (!target.GetComponentByTypeName(type)) context.Fail("action target '" + target.Path() + "' has no " + type);
    // Written only once the checks have passed, so a refused action leaves out as it was. The
    // strings are moved last because the messages above still need them.
    out.Target = &target;
    out.ComponentType = std::move(type);
    out.Method = std::move(method);
    out.Call = std::move(call);
}

}  // namespace platform
