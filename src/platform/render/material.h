// Material: a named set of colour and number properties ("_Color" base colour, "_HColor" highlight,
// "_Shininess", "_Fresnel") that the mesh shaders read; a shininess of 16 or less draws the
// surface matte. Materials are scene assets shared by renderers through
// shared_ptr; Copy() makes an independent instance, so changing a copy never changes its base.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace platform {

class Material {
public:
    explicit Material(std::string name = {}) : name(std::move(name)) {}

    const std::string& Name() const { return name; }

    bool HasColor(const std::string& property) const { return colors.count(property) != 0; }
    // The colour property, or opaque black when the material has none of that name.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors[property] = value; }

    bool HasFloat(const std::string& property) const { return floats.count(property) != 0; }
    // The number property, or fallback when absent.
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    void SetFloat(const std::string& property, float value) { floats[property] = value; }

    // An independent copy with the same properties, named "<name> (Instance)".
    std::shared_ptr<Material> Copy() const;

private:
    std::string name;
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
};

inline constexpr const char* MaterialColor = "_Color";
inline constexpr const char* MaterialHighlightColor = "_HColor";
inline constexpr const char* MaterialShininess = "_Shininess";
// Glass: 0..1, how much more opaque and bright the surface grows towards grazing angles.
inline constexpr const char* MaterialFresnel = "_Fresnel";

}  // namespace platform
