/*
 * Turns two scene-file sections into shared assets that the rest of the load can look up by name.
 * InstallRenderSections hands the two readers to the Runtime, which calls them with the section's
 * JSON and the scene file being filled. Each reader checks the shape of its input as it goes and
 * reports trouble through Fail, which throws, so the code after a failed check can assume valid
 * data.
 */
#include "platform/render/render_sections.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/core/scene_file.h"
#include "platform/render/material.h"
#include "platform/render/sorting_layers.h"

namespace platform {
namespace {

// The Runtime prefixes the file and the section, so the place is relative to the section.
[[noreturn]] void Fail(const SceneFile&, const std::string& place, const std::string& what) {
    throw SceneError(place.empty() ? what : place + ": " + what);
}

// Gives -1 for anything that is not a hex digit, which callers must test before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(const std::string& text, Color& out) {
    // One # with three or four pairs of digits; the loop below relies on these lengths to stay
    // inside the text.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = HexDigit(text[i + 1]);
        int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        // i counts digits after the #, two for each channel: "80" becomes 8 * 16 + 0 = 128, or
        // about 0.502.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written on success alone, so a bad text leaves the caller's colour as it was.
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Color ReadColor(const nlohmann::json& value, const SceneFile& file, const std::string& place) {
    Color color;
    if (value.is_string()) {
        if (!ParseHexColor(value.get<std::string>(), color)) Fail(file, place, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return color;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        Fail(file, place, "expected a colour [r, g, b] or [r, g, b, a], got " + std::string(value.type_name()));
    }
    // Alpha starts at 1, so a colour of three channels is opaque.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) Fail(file, place, "colour channels must be numbers");
        // Numbers are taken as they stand, without scaling or clamping, unlike hex pairs, which
        // are divided by 255.
        channels[i] = value[i].get<float>();
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

void ReadMaterialsSection(const nlohmann::json& section, SceneFile& file) {
    if (!section.is_object()) Fail(file, "", "expected an object of materials by name");
    for (const auto& [name, properties] : section.items()) {
        const std::string place = name;
        if (!properties.is_object()) Fail(file, place, "expected an object of properties");
        auto material = std::make_shared<Material>(name);
        for (const auto& [property, value] : properties.items()) {
            // The JSON type alone decides the kind of property: a number is a float, and anything
            // else must read as a colour or the load fails.
            if (value.is_number()) {
                material->SetFloat(property, value.get<float>());
            } else {
                material->SetColor(property, ReadColor(value, file, place + "." + property));
            }
        }
        // Added once all its properties have been read, so a failure never leaves a half-filled
        // material among the assets.
        file.Assets.Add<Material>(name, std::move(material));
    }
}

void ReadSortingLayersSection(const nlohmann::json& section, SceneFile& file) {
    if (!section.is_array() || section.empty()) Fail(file, "", "expected a non-empty array of layer names");
    std::vector<std::string> names;
    for (const auto& name : section) {
        if (!name.is_string()) Fail(file, "", "layer names must be texts");
        names.push_back(name.get<std::string>());
    }
    // Stored under one fixed name, with the array's order kept, since that order is the drawing
    // order.
    file.Assets.Add<SortingLayers>("sortingLayers", std::make_shared<SortingLayers>(std::move(names)));
}

void InstallRenderSections(Runtime& runtime) {
    // These names are the keys scene files use, so changing one stops existing scenes from
    // reaching its reader.
    runtime.AddSectionReader("materials", ReadMaterialsSection);
    runtime.AddSectionReader("sortingLayers", ReadSortingLayersSection);
}

}  // namespace platform
