/*
 * Keeps a table from component type name to factory, field readers, callable methods and
 * requirements, and builds components from it. Registration fills the table first. Create then
 * stamps the type name on the new component, and BindFields relies on that stamp to find the
 * readers for its JSON.
 */
#include "platform/core/component_registry.h"

namespace platform {

// Adding a name again replaces its factory but keeps the fields, methods and requirements already
// there.
void ComponentRegistry::Add(const std::string& type, std::function<std::unique_ptr<Component>()> factory) {
    types[type].Factory = std::move(factory);
}

void ComponentRegistry::AddField(const std::string& type, const std::string& field, Reader reader) {
    types[type].Fields[field] = std::move(reader);
}

void ComponentRegistry::AddMethod(const std::string& type, const std::string& method, Invoker invoker) {
    types[type].Methods[method] = std::move(invoker);
}

void ComponentRegistry::AddRequired(const std::string& type, const std::string& field) {
    types[type].Required.push_back(field);
}

void ComponentRegistry::AddNeededInScene(const std::string& type, const std::string& otherType) {
    types[type].NeededInScene.push_back(otherType);
}

// An unknown type gets a shared empty list, so the returned reference stays valid.
const std::vector<std::string>& ComponentRegistry::NeededInScene(const std::string& type) const {
    static const std::vector<std::string> none;
    auto it = types.find(type);
    return it == types.end() ? none : it->second.NeededInScene;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) const {
    auto it = types.find(type);
    // The other Add functions also create entries, so an entry may exist without a factory.
    if (it == types.end() || !it->second.Factory) throw SceneError("unknown component type \"" + type + "\"");
    std::unique_ptr<Component> component = it->second.Factory();
    component->typeName = type;
    return component;
}

void ComponentRegistry::BindFields(Component& component, const Json& fields, BindContext& context) const {
    auto it = types.find(component.TypeName());
    if (it == types.end()) context.Fail("unknown component type \"" + component.TypeName() + "\"");
    // Each field's place is built from this base, not from the previous field's place, and the
    // base is put back at the end for the caller.
    std::string base = context.Place();
    for (const auto& [name, value] : fields.items()) {
        if (name == "type") continue;
        auto field = it->second.Fields.find(name);
        context.SetPlace(base + "." + name);
        if (field == it->second.Fields.end()) context.Fail(component.TypeName() + " has no field \"" + name + "\"");
        field->second(component, value, context);
    }
    // Readers of references accept null, so a required field is checked here for both absence and
    // null, after the given fields have been read.
    for (const std::string& name : it->second.Required) {
        auto value = fields.find(name);
        if (value != fields.end() && !value->is_null()) continue;
        context.SetPlace(base + "." + name);
        context.Fail(value == fields.end() ? "is not set, and the game cannot run without it"
                                           : "is null, and the game cannot run without it");
    }
    context.SetPlace(base);
}

// An empty function stands for an unknown type or method, so test the result before calling it.
ComponentRegistry::Invoker ComponentRegistry::FindMethod(const std::string& type, const std::string& method) const {
    auto it = types.find(type);
    if (it == types.end()) return {};
    auto m = it->second.Methods.find(method);
    return m == it->second.Methods.end() ? Invoker{} : m->second;
}

}  // namespace platform
