/*
 * Reads a scene file's layer list into a PhysicsLayers asset, throwing a SceneError unless it is
 * an array of distinct, non-empty names.
 */
#include "platform/physics/physics_layers.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.h"

namespace platform {

void InstallPhysicsSections(Runtime& runtime) {
    runtime.AddSectionReader(PhysicsLayers::Section, [](const Json& section, SceneFile& file) {
        if (!section.is_array()) throw SceneError("expected an array of layer names");
        auto layers = std::make_shared<PhysicsLayers>();
        for (const Json& name : section) {
            if (!name.is_string() || name.get<std::string>().empty()) throw SceneError("a layer name must be a non-empty text, got " + name.dump());
            if (layers->Has(name.get<std::string>())) throw SceneError("layer \"" + name.get<std::string>() + "\" is named twice");
            layers->Names.push_back(name.get<std::string>());
        }
        // ReadLayer looks it up under this same key. An empty array is stored too, and then every
        // layer name a collider gives is refused.
        file.Assets.Add(PhysicsLayers::Section, layers);
    });
}

}  // namespace platform
