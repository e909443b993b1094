// What a field reader needs while a scene file or a template is being built: the file (for its
// templates and assets), the object tree being built (for "./" paths), the scene (for "/" paths)
// and the place, for messages.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/scene_file.h"
#include "platform/core/template.h"

namespace platform {

class Scene;
class SceneObject;

class BindContext {
public:
    BindContext(Scene& scene, std::shared_ptr<const SceneFile> file, SceneObject* treeRoot)
        : scene(scene), file(std::move(file)), treeRoot(treeRoot) {}

    // "/A/B" in the scene, "./A/B" below the root of the tree being built (a template clone), or
    // "." for that root. Throws SceneError naming the path when nothing is there.
    SceneObject& ResolveObject(std::string_view path) const;
    // "#Name": a template of this file. Throws SceneError when there is none.
    Template ResolveTemplate(std::string_view reference) const;
    template <class T>
    std::shared_ptr<T> ResolveAsset(const std::string& name) const {
        auto asset = file->Assets.Find<T>(name);
        if (!asset) Fail("no asset named \"" + name + "\"");
        return asset;
    }

    // Throws SceneError: "<file>: <place>: <what>".
    [[noreturn]] void Fail(const std::string& what) const;
    // The place named in messages: object path, component type and field.
    void SetPlace(std::string place) { this->place = std::move(place); }
    const std::string& Place() const { return place; }
    const SceneFile& File() const { return *file; }

private:
    Scene& scene;
    std::shared_ptr<const SceneFile> file;
    SceneObject* treeRoot;
    std::string place;
};

}  // namespace platform
