// The component types a scene file may name: for each, a factory, its fields (name → reader) and
// the methods that scene-bound events (button clicks, animation events) may call by name.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/field_reader.h"

namespace platform {

class ComponentRegistry;

// The values a number field can work with; a value outside is refused when the scene loads.
template <class V>
struct Within {
    V Min = std::numeric_limits<V>::lowest();
    V Max = std::numeric_limits<V>::max();
    bool AboveMin = false;     // Min itself is refused
    bool BelowMax = false;     // Max itself is refused
    bool ZeroRefused = false;  // 0 is refused (a step that never moves, say)

    bool Holds(V value) const {
        return (AboveMin ? value > Min : value >= Min) && (BelowMax ? value < Max : value <= Max) &&
               !(ZeroRefused && value == V(0));
    }
    std::string Describe() const;
};
template <class V>
Within<V> Positive() { return {.Min = V(0), .AboveMin = true}; }
template <class V>
Within<V> NotNegative() { return {.Min = V(0)}; }
template <class V>
Within<V> Between(V min, V max) { return {.Min = min, .Max = max}; }
template <class V>
Within<V> NotZero() { return {.ZeroRefused = true}; }

// Registers the fields and methods of one component type C.
template <class C>
class FieldBinder {
public:
    FieldBinder(ComponentRegistry& registry, std::string type) : registry(registry), type(std::move(type)) {}

    // member may belong to a base class of C.
    template <class V, class Owner>
        requires std::is_base_of_v<Owner, C>
    FieldBinder& Field(const std::string& name, V Owner::*member);
    template <class V, class Owner>
        requires std::is_base_of_v<Owner, C>
    FieldBinder& Field(const std::string& name, V Owner::*member, Within<V> range);
    // A field the code uses without testing: the scene must set it, and not to null.
    FieldBinder& Required(const std::string& name);
    // A component type the code reaches through the scene (a singleton, say): an active one must be there.
    FieldBinder& NeedsInScene(const std::string& otherType);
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
    // Sets the component's fields from a JSON object; throws SceneError for an unknown field, a
    // value of the wrong kind or out of range, or a required field left out or null. The key
    // "type" is the component's type and is skipped.
    void BindFields(Component& component, const Json& fields, BindContext& context) const;
    // The named method of the component's type, or an empty function.
    Invoker FindMethod(const std::string& type, const std::string& method) const;
    // The types an active component of which the type needs in the scene.
    const std::vector<std::string>& NeededInScene(const std::string& type) const;

    // Engine: used by FieldBinder.
    void Add(const std::string& type, std::function<std::unique_ptr<Component>()> factory);
    void AddField(const std::string& type, const std::string& field, Reader reader);
    void AddMethod(const std::string& type, const std::string& method, Invoker invoker);
    void AddRequired(const std::string& type, const std::string& field);
    void AddNeededInScene(const std::string& type, const std::string& otherType);

private:
    struct TypeInfo {
        std::function<std::unique_ptr<Component>()> Factory;
        std::map<std::string, Reader> Fields;
        std::map<std::string, Invoker> Methods;
        std::vector<std::string> Required;
        std::vector<std::string> NeededInScene;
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

template <class V>
std::string Within<V>::Describe() const {
    auto text = [](V v) {
        std::string t = std::to_string(v);
        if constexpr (std::is_floating_point_v<V>) {
            t.erase(t.find_last_not_of('0') + 1);
            if (t.back() == '.') t.pop_back();
        }
        return t;
    };
    std::string low = Min == std::numeric_limits<V>::lowest() ? "" : (AboveMin ? "more than " : "at least ") + text(Min);
    std::string high = Max == std::numeric_limits<V>::max() ? "" : (BelowMax ? "less than " : "at most ") + text(Max);
    std::string both = low.empty() ? high : high.empty() ? low : low + " and " + high;
    if (ZeroRefused) both = both.empty() ? "other than 0" : both + ", other than 0";
    return both;
}

template <class C>
template <class V, class Owner>
    requires std::is_base_of_v<Owner, C>
FieldBinder<C>& FieldBinder<C>::Field(const std::string& name, V Owner::*member, Within<V> range) {
    registry.AddField(type, name, [member, range](Component& component, const Json& value, const BindContext& context) {
        V read{};
        ReadValue(value, read, context);
        if (!range.Holds(read)) context.Fail("must be " + range.Describe() + ", got " + value.dump());
        static_cast<C&>(component).*member = read;
    });
    return *this;
}

template <class C>
FieldBinder<C>& FieldBinder<C>::Required(const std::string& name) {
    registry.AddRequired(type, name);
    return *this;
}

template <class C>
FieldBinder<C>& FieldBinder<C>::NeedsInScene(const std::string& otherType) {
    registry.AddNeededInScene(type, otherType);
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
