/*
 * Reads properties by name without adding absent ones, and duplicates materials.
 */
#include "platform/render/material.h"

namespace platform {

Color Material::GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color{} : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::Copy() const {
    // The maps are held by value, so the copy constructor duplicates the properties themselves.
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace platform
