// A headless runtime with the UI components registered and a scene built from JSON text, stepped
// with a fixed 1/60 s.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/core/scene_file.h"
#include "platform/ui/register_ui_components.h"

namespace platform::testing {

class UiScene {
public:
    explicit UiScene(int width = 540, int height = 960) {
        runtime = std::make_unique<Runtime>(RuntimeOptions{.AssetsFolder = "", .Seed = 1, .ScreenWidth = width, .ScreenHeight = height});
        runtime->GetScreen() = Screen{width, height};
        RegisterUiComponents(runtime->Registry());
    }

    Runtime& Engine() { return *runtime; }
    Scene& GetScene() { return runtime->GetScene(); }
    Input& GetInput() { return runtime->GetInput(); }

    // objectsJson: the text of the "objects" array.
    void Build(const std::string& objectsJson) {
        std::string text = "{\"objects\": " + objectsJson + "}";
        runtime->GetScene().Build(ParseSceneText(text, "test.json", "Test"));
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* found = runtime->GetScene().Find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(1.0f / 60.0f);
    }

private:
    std::unique_ptr<Runtime> runtime;
};

}  // namespace platform::testing
