// The scene-file sections the renderer reads:
//   "materials":     {"Red": {"_Color": [1, 0, 0, 1], "_HColor": "#ff8080", "_Shininess": 32}}
//                    colours as [r, g, b] / [r, g, b, a] in 0..1 or "#rrggbb" / "#rrggbbaa",
//                    numbers as float properties; each becomes a Material asset of its name;
//   "sortingLayers": ["Background", "Default", "Cards", "UI"], back to front.
// A malformed section fails the load with the place in the section and what was expected (the
// Runtime adds the file and the section's name).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Runtime;
struct SceneFile;

void InstallRenderSections(Runtime& runtime);

// The readers themselves, for tests and tools that parse files without a Runtime.
void ReadMaterialsSection(const nlohmann::json& section, SceneFile& file);
void ReadSortingLayersSection(const nlohmann::json& section, SceneFile& file);

}  // namespace platform
