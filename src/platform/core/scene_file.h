// A parsed scene file: the object trees of the scene, its templates, and the raw sections other
// engine modules read (materials, layers). Parsing checks the shape of the file; component fields
// are checked when objects are built from it. Shared by Templates, which keep it alive.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_assets.h"

namespace platform {

// A scene file that cannot be used: the message names the file, the place and what was expected.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ComponentDesc {
    std::string Type;
    std::shared_ptr<const nlohmann::json> Fields;  // the component's JSON object
    std::string Where;                             // JSON place, for messages
};

struct ObjectDesc {
    std::string Name;
    bool Active = true;
    Vec3 Position{0.0f};
    Vec3 Rotation{0.0f};  // Euler degrees
    Vec3 Scale{1.0f};
    std::vector<ComponentDesc> Components;
    std::vector<ObjectDesc> Children;
    std::string Where;
};

struct SceneFile {
    std::string Name;  // scene name
    std::string Path;  // file it came from
    std::vector<ObjectDesc> Objects;
    std::map<std::string, ObjectDesc> Templates;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> Sections;  // other top-level keys
    SceneAssets Assets;  // filled by section readers at load
};

// Bounds that keep a hostile file from exhausting the stack or the memory. The game's own scene
// is about 30 KB and 16 levels deep.
inline constexpr size_t cSceneFileMaxBytes = 16u << 20;
inline constexpr int cSceneFileMaxDepth = 64;  // nested arrays and objects, the top level counting 1

// Reads and checks the file's structure; throws SceneError.
std::shared_ptr<SceneFile> ParseSceneFile(const std::string& path, const std::string& sceneName);
std::shared_ptr<SceneFile> ParseSceneText(const std::string& text, const std::string& path,
                                          const std::string& sceneName);

}  // namespace platform
