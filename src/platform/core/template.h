// Template: an object tree described in a scene file, from which Scene::Instantiate builds new
// objects. A value type; it keeps its scene file alive, so it stays valid after a reload.
#pragma once

#include <memory>
#include <string>

#include "platform/core/scene_file.h"

namespace platform {

class Template {
public:
    Template() = default;
    Template(std::shared_ptr<const SceneFile> file, const ObjectDesc* description, std::string name)
        : file(std::move(file)), description(description), name(std::move(name)) {}

    explicit operator bool() const { return description != nullptr; }
    const std::string& Name() const { return name; }
    const ObjectDesc& Description() const { return *description; }
    const std::shared_ptr<const SceneFile>& File() const { return file; }

private:
    std::shared_ptr<const SceneFile> file;
    const ObjectDesc* description = nullptr;
    std::string name;
};

}  // namespace platform
