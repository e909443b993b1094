// MessageSystemBehaviour: the base of scene components that listen on the bus. It remembers what
// the component registered (one listener per name) and takes all of it off the bus when the
// component is freed, so the bus never holds a listener of a destroyed component. Register
// through RegisterEvent, typically in OnAwake.
#pragma once

#include <map>
#include <string>

#include "messaging/event_listener.h"
#include "platform/core/component.h"

namespace ballorder {

class MessageSystemBehaviour : public platform::Component {
public:
    MessageSystemBehaviour() = default;
    // The clean-up lives here rather than in OnDestroy so that a derived OnDestroy cannot skip it
    // and a component freed without having come to life is cleaned up too.
    ~MessageSystemBehaviour() override;

    // Registers on the bus and records the pair; a second listener for the same name replaces
    // the record (the earlier one stays on the bus until unregistered).
    void RegisterEvent(const std::string& eventName, const EventListener& action);
    // Unregisters action from the bus and forgets the name, whatever listener it held.
    void UnregisterEvent(const std::string& eventName, const EventListener& action);

private:
    std::map<std::string, EventListener> events;
};

}  // namespace ballorder
