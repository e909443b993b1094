// A component that writes every pointer event and bound call it receives into a shared log, as
// "<object>:<what>", so tests can read the order of events across elements.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/pointer_handlers.h"

namespace platform::testing {

class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // The names of the objects that got events of this kind, in order.
    static std::vector<std::string> Of(const std::string& what) {
        std::vector<std::string> found;
        for (const std::string& line : Log()) {
            auto colon = line.find(':');
            if (line.substr(colon + 1) == what) found.push_back(line.substr(0, colon));
        }
        return found;
    }
    static void Register(ComponentRegistry& registry) { registry.Register<Recorder>("Recorder").Method("Clicked", &Recorder::Clicked); }

    void OnPointerDown(const PointerEvent&) override { Write("down"); }
    void OnPointerUp(const PointerEvent&) override { Write("up"); }
    void OnPointerClick(const PointerEvent&) override { Write("click"); }
    void OnPointerEnter(const PointerEvent&) override { Write("enter"); }
    void OnPointerExit(const PointerEvent&) override { Write("exit"); }
    void Clicked() { Write("Clicked"); }

private:
    void Write(const std::string& what) { Log().push_back(Object().GetName() + ":" + what); }
};

}  // namespace platform::testing
