// Readers of scene-file values into component fields, one overload per kind of field. A component
// type with a field of its own kind adds an overload `void ReadValue(const nlohmann::json&, T&,
// const BindContext&)` in its namespace; the binder finds it by argument-dependent lookup.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/bind_context.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace platform {

using Json = nlohmann::json;

void ReadValue(const Json& value, bool& out, const BindContext& context);
void ReadValue(const Json& value, int32_t& out, const BindContext& context);
void ReadValue(const Json& value, float& out, const BindContext& context);
void ReadValue(const Json& value, std::string& out, const BindContext& context);
void ReadValue(const Json& value, Vec2& out, const BindContext& context);
void ReadValue(const Json& value, Vec3& out, const BindContext& context);
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
void ReadValue(const Json& value, Color& out, const BindContext& context);
void ReadValue(const Json& value, Ref<SceneObject>& out, const BindContext& context);
void ReadValue(const Json& value, Template& out, const BindContext& context);

// The component named by "path" or "path:Type": the object's first component that is a T (and,
// with ":Type", registered under that name).
Component& ResolveComponent(const Json& value, const BindContext& context);

template <class T>
    requires std::is_base_of_v<Component, T>
void ReadValue(const Json& value, Ref<T>& out, const BindContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    Component& found = ResolveComponent(value, context);
    if (auto* typed = dynamic_cast<T*>(&found)) {
        out = typed;
        return;
    }
    T* first = found.Object().template GetComponent<T>();
    if (!first) context.Fail("object '" + found.Object().Path() + "' has no component of the field's type");
    out = first;
}

// Named assets of the scene file (a material by name, say).
template <class T>
void ReadValue(const Json& value, std::shared_ptr<T>& out, const BindContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (!value.is_string()) context.Fail("expected an asset name, got " + std::string(value.type_name()));
    out = context.ResolveAsset<T>(value.get<std::string>());
}

template <class T>
    requires std::is_enum_v<T>
void ReadValue(const Json& value, T& out, const BindContext& context) {
    int32_t raw = 0;
    ReadValue(value, raw, context);
    out = static_cast<T>(raw);
}

template <class T>
void ReadValue(const Json& value, std::vector<T>& out, const BindContext& context) {
    if (!value.is_array()) context.Fail("expected an array, got " + std::string(value.type_name()));
    std::vector<T> read(value.size());
    for (size_t i = 0; i < value.size(); ++i) ReadValue(value[i], read[i], context);
    out = std::move(read);
}

}  // namespace platform
