// The component types a scene file may name: for each, a factory, its fields (name → reader) and
// the methods that scene-bound events (button clicks, animation events) may call by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/field_reader.h"

namespace platform {

class ComponentRegistry;

// Registers the fields and methods of one component type C.
template <class C>
class FieldBinder {
public:
    FieldBinder(ComponentRegistry& registry, std::string type) : registry(registry), type(std::move(type)) {}

    // member may belong to a base class of C.
    template <class V, class Owner>
        requires std::is_base_of_v<Owner, C>
    FieldBinder& Field(const std::string& name, V Owner::*member);
    template <class Owner>
        requires std::is_base_of_v<Owner, C>
    FieldBinder& Method(const std::string& name, void (Owner::*method)());

private:
    ComponentRegistry& registry;
    std::string type;
};

class ComponentRegistry {
public:
    using Reader = std::function<void(Component&, const Json&, const BindContext&)>;
    using Invoker = std::function<void(Component&)>;

    template <class C>
    FieldBinder<C> Register(const std::string& type) {
        static_assert(std::is_base_of_v<Component, C>);
        Add(type, [] { return std::unique_ptr<Component>(std::make_unique<C>()); });
        return FieldBinder<C>(*this, type);
    }

    bool Has(const std::string& type) const { return types.count(type) != 0; }
    // A new, unattached component of the type; throws SceneError for an unknown type.
    std::unique_ptr<Component> Create(const std::string& type) const;
    // Sets the component's fields from a JSON object; throws SceneError for an unknown field or a
    // value of the wrong kind. The key "type" is the component's type and is skipped.
    void BindFields(Component& component, const Json& fields, BindContext& context) const;
    // The named method of the component's type, or an empty function.
    Invoker FindMethod(const std::string& type, const std::string& method) const;

    // Engine: used by FieldBinder.
    void Add(const std::string& type, std::function<std::unique_ptr<Component>()> factory);
    void AddField(const std::string& type, const std::string& field, Reader reader);
    void AddMethod(const std::string& type, const std::string& method, Invoker invoker);

private:
    struct TypeInfo {
        std::function<std::unique_ptr<Component>()> Factory;
        std::map<std::string, Reader> Fields;
        std::map<std::string, Invoker> Methods;
    };
    std::map<std::string, TypeInfo> types;
};

template <class C>
template <class V, class Owner>
    requires std::is_base_of_v<Owner, C>
FieldBinder<C>& FieldBinder<C>::Field(const std::string& name, V Owner::*member) {
    registry.AddField(type, name, [member](Component& component, const Json& value, const BindContext& context) {
        ReadValue(value, static_cast<C&>(component).*member, context);
    });
    return *this;
}

template <class C>
template <class Owner>
    requires std::is_base_of_v<Owner, C>
FieldBinder<C>& FieldBinder<C>::Method(const std::string& name, void (Owner::*method)()) {
    registry.AddMethod(type, name, [method](Component& component) { (static_cast<C&>(component).*method)(); });
    return *this;
}

}  // namespace platform
