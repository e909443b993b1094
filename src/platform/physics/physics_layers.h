// The collider layers a scene file names in its "physicsLayers" section, e.g.
// `"physicsLayers": ["Default", "Ball", "Tube"]`. When a file has the section, every collider of
// that file must be on one of them, so a misspelt layer is refused at load instead of silently
// hiding the collider from the ray casts that look for it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

class Runtime;

struct PhysicsLayers {
    static constexpr const char* Section = "physicsLayers";
    std::vector<std::string> Names;

    bool Has(const std::string& name) const { return std::find(Names.begin(), Names.end(), name) != Names.end(); }
};

// Lets the runtime read the section.
void InstallPhysicsSections(Runtime& runtime);

}  // namespace platform
