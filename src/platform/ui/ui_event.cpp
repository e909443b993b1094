/*
 * Fires a UI event by running its scene bindings and then its code listeners, both from copies,
 * since a callback that changed the live vectors would break the loops.
 */
#include "platform/ui/ui_event.h"

#include <exception>

#include "platform/core/log.h"

namespace platform {

void UiEvent::Invoke() const {
    std::vector<EventBinding> bindings = Bindings;
    std::vector<std::function<void()>> calls = listeners;
    for (const EventBinding& binding : bindings) binding.Invoke();
    for (const auto& call : calls) {
        try {
            // Calling an empty std::function would throw.
            if (call) call();
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("UI event listener failed: ") + e.what());
        }
    }
}

void ReadValue(const Json& value, UiEvent& out, const BindContext& context) {
    ReadValue(value, out.Bindings, context);
}

}  // namespace platform
