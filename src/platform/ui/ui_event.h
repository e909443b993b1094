// UiEvent: what a UI element calls when it fires, the actions bound in the scene (an array of
// EventBinding) in order, then the listeners added by code. A scene field of this type reads the
// array; an empty event does nothing.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/event_binding.h"

namespace platform {

class UiEvent {
public:
    std::vector<EventBinding> Bindings;

    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    // An action may add listeners or rebind; this call runs what was there when it began.
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners;
};

void ReadValue(const Json& value, UiEvent& out, const BindContext& context);

}  // namespace platform
