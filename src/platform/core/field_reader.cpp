/*
 * Turns JSON values into typed component fields, checking the kind of each value before converting
 * it. A mismatch goes through Expected to the context, which throws with the place of the field.
 * References to objects, templates and components are looked up through the same context, so their
 * targets must exist by the time the field is read.
 */
#include "platform/core/field_reader.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

// Never returns, so the readers carry on after the call without an else. The number 3 for a bool
// field ends in "expected true or false, got 3".
[[noreturn]] void Expected(const BindContext& context, const std::string& what, const Json& got) {
    context.Fail("expected " + what + ", got " + (got.is_null() ? std::string("null") : got.dump()));
}

// Takes whole numbers as well as fractions. The caller words the expectation, so a bad element of
// a vector is reported as a breach of the whole array's form, while the value shown is that
// element alone.
float ReadNumber(const Json& value, const BindContext& context, const char* what) {
    if (!value.is_number()) Expected(context, what, value);
    return value.get<float>();
}

}  // namespace

void ReadValue(const Json& value, bool& out, const BindContext& context) {
    if (!value.is_boolean()) Expected(context, "true or false", value);
    out = value.get<bool>();
}

void ReadValue(const Json& value, int32_t& out, const BindContext& context) {
    if (value.is_number_integer()) {
        int64_t raw = value.get<int64_t>();
        if (raw < std::numeric_limits<int32_t>::min() || raw > std::numeric_limits<int32_t>::max())
            Expected(context, "a 32-bit integer", value);
        out = static_cast<int32_t>(raw);
        return;
    }
    if (value.is_number_unsigned()) Expected(context, "a 32-bit integer", value);
    Expected(context, "an integer", value);
}

void ReadValue(const Json& value, float& out, const BindContext& context) {
    out = ReadNumber(value, context, "a number");
}

void ReadValue(const Json& value, std::string& out, const BindContext& context) {
    if (!value.is_string()) Expected(context, "a text", value);
    out = value.get<std::string>();
}

void ReadValue(const Json& value, Vec2& out, const BindContext& context) {
    if (!value.is_array() || value.size() != 2) Expected(context, "an array of 2 numbers", value);
    for (int i = 0; i < 2; ++i) out[i] = ReadNumber(value[i], context, "an array of 2 numbers");
}

void ReadValue(const Json& value, Vec3& out, const BindContext& context) {
    if (!value.is_array() || value.size() != 3) Expected(context, "an array of 3 numbers", value);
    for (int i = 0; i < 3; ++i) out[i] = ReadNumber(value[i], context, "an array of 3 numbers");
}

void ReadValue(const Json& value, Color& out, const BindContext& context) {
    const char* what = "a colour [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb\"";
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Expected(context, what, value);
        // Alpha starts at 1 and keeps that value when the text has only six digits.
        float channels[4] = {0, 0, 0, 1};
        // Channel i has its two digits at 1 + 2i and 2 + 2i. For "#ff8000" the loop runs three
        // times and gives 255/255 = 1, 128/255 = about 0.502 and 0; with nine characters a fourth
        // turn reads alpha from positions 7 and 8.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            int byte = 0;
            for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
                char ch = text[k];
                int digit = (ch >= '0' && ch <= '9') ? ch - '0'
                            : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                            : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                       : -1;
                if (digit < 0) Expected(context, what, value);
                byte = byte * 16 + digit;
            }
            channels[i] = byte / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Expected(context, what, value);
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) c[i] = ReadNumber(value[i], context, what);
    out = {c[0], c[1], c[2], c[3]};
}

// Null clears the reference, while a path that leads nowhere is an error.
void ReadValue(const Json& value, Ref<SceneObject>& out, const BindContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (!value.is_string()) Expected(context, "an object path", value);
    out = &context.ResolveObject(value.get<std::string>());
}

void ReadValue(const Json& value, Template& out, const BindContext& context) {
    if (value.is_null()) {
        out = Template();
        return;
    }
    if (!value.is_string()) Expected(context, "a template reference \"#Name\"", value);
    out = context.ResolveTemplate(value.get<std::string>());
}

Component& ResolveComponent(const Json& value, const BindContext& context) {
    if (!value.is_string()) Expected(context, "a component reference \"path\" or \"path:Type\"", value);
    std::string text = value.get<std::string>();
    std::string type;
    // Splits at the last colon, so "/A/B:Mover" gives the path "/A/B" and the type "Mover".
    // Without a colon, or with nothing after it, the type stays empty.
    if (auto colon = text.rfind(':'); colon != std::string::npos) {
        type = text.substr(colon + 1);
        text = text.substr(0, colon);
    }
    SceneObject& object = context.ResolveObject(text);
    // The first component serves here only as a way to the object: when it is not of the field's
    // type, the Ref reader searches the same object for one that is.
    if (type.empty()) {
        if (object.Components().empty()) context.Fail("object '" + object.Path() + "' has no components");
        return *object.Components().front();
    }
    Component* found = object.GetComponentByTypeName(type);
    if (!found) context.Fail("object '" + object.Path() + "' has no " + type);
    return *found;
}

}  // namespace platform
