/*
 * Wires a game's services together, steps them in a fixed order each frame and swaps scenes.
 * LoadScene only stores a name; Frame acts on it after its other stages and keeps a SceneError as
 * text, while LoadSceneNow lets the error through to its caller.
 */
#include "platform/runtime/runtime.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace platform {

// Member order matters here: options is filled before its seed is read, and routines exists before
// scene is given a reference to it.
Runtime::Runtime(RuntimeOptions opts)
    : options(std::move(opts)),
      random(options.Seed),
      routines(std::make_unique<RoutineScheduler>(time)),
      tweens(std::make_unique<Tweens>(options.Seed)),
      scene(std::make_unique<Scene>(*this, registry, *routines)) {
    screen.Width = options.ScreenWidth;
    screen.Height = options.ScreenHeight;
}

Runtime::~Runtime() {
    // Destroy hooks still run against live services.
    scene->Clear();
    routines->EndOrphaned();
}

void Runtime::AddSectionReader(const std::string& section, SectionReader reader) {
    sectionReaders[section] = std::move(reader);
}

std::shared_ptr<SceneFile> Runtime::ReadSceneFile(const std::string& name) const {
    // Separators and a leading dot are refused, so "../level1" never becomes part of the path
    // below.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.starts_with("."))
        throw SceneError("scene name \"" + name + "\" is not a plain name");
    std::string path = options.AssetsFolder + "/scenes/" + name + ".json";
    std::shared_ptr<SceneFile> file = ParseSceneFile(path, name);
    for (const auto& [section, body] : file->Sections) {
        auto reader = sectionReaders.find(section);
        if (reader == sectionReaders.end()) throw SceneError(path + ": " + section + ": unknown section");
        try {
            reader->second(*body, *file);
        } catch (const SceneError& e) {
            throw SceneError(path + ": " + section + ": " + e.what());
        } catch (const std::exception& e) {
            // Other standard exceptions become SceneError too, the one type Frame catches for a
            // failed load.
            throw SceneError(path + ": " + section + ": " + e.what());
        }
    }
    return file;
}

void Runtime::LoadScene(const std::string& name) { pendingLoad = name; }

void Runtime::LoadSceneNow(const std::string& name) {
    // Read first: a bad file must not cost the running scene more than it has to.
    std::shared_ptr<SceneFile> file = ReadSceneFile(name);
    scene->DestroyAllButSurvivors();
    // The old objects, their routines and the modules' end-of-frame work are dealt with before
    // Build adds new objects, in the same order as in Frame.
    scene->FlushDestroyed();
    routines->EndOrphaned();
    for (RuntimeModule* module : moduleOrder) module->EndOfFrame();
    scene->Build(std::move(file));
    for (auto& listener : sceneLoadedListeners) listener(name);
}

void Runtime::Frame(float realDt) {
    input.BeginFrame();
    int steps = time.BeginFrame(realDt);
    for (int i = 0; i < steps; ++i) {
        for (RuntimeModule* module : moduleOrder) module->FixedStep(time.FixedDeltaTime());
    }
    scene->RunStartAndUpdate();
    routines->ResumeDue();
    tweens->Advance(time.DeltaTime());
    for (RuntimeModule* module : moduleOrder) module->Animate(time.DeltaTime());
    scene->FlushDestroyed();
    routines->EndOrphaned();
    for (RuntimeModule* module : moduleOrder) module->EndOfFrame();
    if (!pendingLoad.empty()) {
        // Taken and cleared before loading, so a request made during the load, by a listener for
        // example, stays pending until the end of the next frame.
        std::string name = std::move(pendingLoad);
        pendingLoad.clear();
        try {
            LoadSceneNow(name);
            // Cleared only on success, so a failure stays readable until a later deferred load
            // succeeds or fails in its turn.
            loadFailure.clear();
        } catch (const SceneError& e) {
            loadFailure = e.what();
            EngineLog::Error(loadFailure);
        }
    }
}

}  // namespace platform
