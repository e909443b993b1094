// A component that writes each hook it receives into a shared journal, for lifecycle tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace coretest {

// A static inside an inline function is one object for the whole program, so tests share it and
// have to clear it before counting entries.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public platform::Component {
public:
    // Replaces the object's name in journal entries when it is not empty.
    std::string label;
    platform::Ref<platform::SceneObject> other;
    platform::Ref<Recorder> peer;
    platform::Template spawn;
    int32_t count = 0;
    float speed = 0.0f;
    bool flag = false;
    platform::Vec3 offset{0.0f};
    platform::Color tint;
    std::vector<int32_t> numbers;

    void OnAwake() override { Note("awake"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDestroy() override { Note("destroy"); }
    void Poke() { Note("poke"); }

private:
    // Entries are the hook, a space and the name, such as "awake A", or "poke x" for a label "x";
    // tests compare these strings exactly.
    void Note(const char* hook) { Journal().push_back(std::string(hook) + " " + (label.empty() ? Object().GetName() : label)); }
};

// The strings are the names scene files use, so this has to run before a scene with a "Recorder"
// is loaded.
inline void RegisterRecorder(platform::ComponentRegistry& registry) {
    registry.Register<Recorder>("Recorder")
        .Field("label", &Recorder::label)
        .Field("other", &Recorder::other)
        .Field("peer", &Recorder::peer)
        .Field("spawn", &Recorder::spawn)
        .Field("count", &Recorder::count)
        .Field("speed", &Recorder::speed)
        .Field("flag", &Recorder::flag)
        .Field("offset", &Recorder::offset)
        .Field("tint", &Recorder::tint)
        .Field("numbers", &Recorder::numbers)
        .Method("Poke", &Recorder::Poke);
}

}  // namespace coretest
