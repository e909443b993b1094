// The game scene without its presentation: every component of a type the presentation registers
// taken out, everything else as shipped. The game must play the same on both.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/core/component_registry.h"
#include "presentation/register_presentation_components.h"
#include "support/temp_assets.h"

namespace presentationtest {

inline void StripPresentation(nlohmann::json& node, const platform::ComponentRegistry& presentation, int& removed) {
    if (node.is_object()) {
        if (node.contains("components") && node["components"].is_array()) {
            nlohmann::json kept = nlohmann::json::array();
            for (const auto& c : node["components"]) {
                if (c.is_object() && presentation.Has(c.value("type", ""))) {
                    ++removed;
                } else {
                    kept.push_back(c);
                }
            }
            node["components"] = kept;
        }
        for (auto& [key, value] : node.items()) StripPresentation(value, presentation, removed);
    } else if (node.is_array()) {
        for (auto& value : node) StripPresentation(value, presentation, removed);
    }
}

// Writes the stripped scene "Game" into assets; returns how many components it took out.
inline int WritePlainGameScene(const std::string& sourceAssets, const testsupport::TempAssets& assets) {
    std::ifstream in(sourceAssets + "/scenes/Game.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    platform::ComponentRegistry presentation;
    ballorder::RegisterPresentationComponents(presentation);
    int removed = 0;
    StripPresentation(scene, presentation, removed);
    assets.WriteScene("Game", scene.dump(2));
    return removed;
}

}  // namespace presentationtest
