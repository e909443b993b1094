// Runtime: one running game. Owns the scene, time, input, routines, tweens, the random source and
// the engine modules, and runs one frame in the order of the engine's frame stages. Scene loads
// are by name from <assets>/scenes/<Name>.json and happen at the end of the requesting frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/engine_check.h"
#include "platform/core/random.h"
#include "platform/runtime/runtime_module.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/time/time.h"
#include "platform/tween/tweens.h"

namespace platform {

class DuplicateModuleError : public EngineMisuseError {
public:
    using EngineMisuseError::EngineMisuseError;
};

struct RuntimeOptions {
    std::string AssetsFolder = "assets";
    uint64_t Seed = 0;
    int ScreenWidth = 540;
    int ScreenHeight = 960;
};

class Runtime {
public:
    // Reads a named top-level section of a scene file (materials, say) into the file's assets.
    using SectionReader = std::function<void(const Json& section, SceneFile& file)>;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const RuntimeOptions& Options() const { return options; }
    ComponentRegistry& Registry() { return registry; }
    Scene& GetScene() { return *scene; }
    Time& GetTime() { return time; }
    Input& GetInput() { return input; }
    RoutineScheduler& Routines() { return *routines; }
    Tweens& GetTweens() { return *tweens; }
    Random& GetRandom() { return random; }
    Screen& GetScreen() { return screen; }

    // One module per type: a second would leave the first's pointer in the frame's order.
    template <class T>
    T& AddModule(std::unique_ptr<T> module) {
        ENGINE_REQUIRE(!modules.contains(std::type_index(typeid(T))), DuplicateModuleError,
                       "a module of this type was added twice; add each module type once");
        T& added = *module;
        moduleOrder.push_back(module.get());
        modules[std::type_index(typeid(T))] = std::move(module);
        return added;
    }
    // The module of type T, or nullptr when the program did not add one.
    template <class T>
    T* Module() const {
        auto it = modules.find(std::type_index(typeid(T)));
        return it == modules.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void AddSectionReader(const std::string& section, SectionReader reader);

    // Loads the scene at the end of this frame (the last request of a frame wins).
    void LoadScene(const std::string& name);
    // Loads at once, outside a frame: destroys all but survivors, then builds the file.
    // Throws SceneError on a missing or bad file; the scene is then empty but for survivors.
    void LoadSceneNow(const std::string& name);
    // Parses <assets>/scenes/<name>.json and runs the section readers; throws SceneError.
    std::shared_ptr<SceneFile> ReadSceneFile(const std::string& name) const;
    // Called after each scene load with the scene's name (the app's trace listens).
    void OnSceneLoaded(std::function<void(const std::string&)> listener) { sceneLoadedListeners.push_back(std::move(listener)); }

    // One frame of realDt seconds of real time: input, time, physics, start/update, routines,
    // tweens, animation, end of frame. Rendering is the caller's.
    void Frame(float realDt);
    // The failure of the last deferred scene load, if any, for the program to report.
    const std::string& LoadFailure() const { return loadFailure; }

private:
    RuntimeOptions options;
    ComponentRegistry registry;
    Time time;
    Input input;
    Random random;
    Screen screen;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<Tweens> tweens;
    std::map<std::type_index, std::unique_ptr<RuntimeModule>> modules;
    std::vector<RuntimeModule*> moduleOrder;
    std::map<std::string, SectionReader> sectionReaders;
    std::vector<std::function<void(const std::string&)>> sceneLoadedListeners;
    std::unique_ptr<Scene> scene;  // last: freed first, while the services above still exist
    std::string pendingLoad;
    std::string loadFailure;
};

}  // namespace platform
