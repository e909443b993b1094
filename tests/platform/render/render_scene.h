// A headless runtime with the render components registered and a scene built from the text of a
// scene file (its "materials" and "sortingLayers" sections read as a load would).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/core/scene_file.h"
#include "platform/render/register_render_components.h"
#include "platform/render/render_sections.h"

namespace platform::testing {

class RenderScene {
public:
    explicit RenderScene(int width = 540, int height = 960) {
        runtime = std::make_unique<Runtime>(RuntimeOptions{.AssetsFolder = "", .Seed = 1, .ScreenWidth = width, .ScreenHeight = height});
        RegisterRenderComponents(runtime->Registry());
        InstallRenderSections(*runtime);
    }

    Runtime& Engine() { return *runtime; }
    Scene& GetScene() { return runtime->GetScene(); }

    // fileJson: a whole scene file's text.
    void Build(const std::string& fileJson) {
        auto file = ParseSceneText(fileJson, "test.json", "Test");
        for (const auto& [name, body] : file->Sections) {
            if (name == "materials") ReadMaterialsSection(*body, *file);
            else if (name == "sortingLayers") ReadSortingLayersSection(*body, *file);
            else throw std::runtime_error("unknown section " + name);
        }
        runtime->GetScene().Build(file);
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* found = runtime->GetScene().Find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Find(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no such component on " + path);
        return *component;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(1.0f / 60.0f);
    }

private:
    std::unique_ptr<Runtime> runtime;
};

}  // namespace platform::testing
