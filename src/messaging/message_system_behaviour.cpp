/*
 * Keeps a record of bus registrations beside the bus itself. RegisterEvent and UnregisterEvent
 * change the bus first and then the record, and the destructor walks the record to unregister what
 * it still lists.
 */
#include "messaging/message_system_behaviour.h"

#include "messaging/event_manager.h"

namespace ballorder {

MessageSystemBehaviour::~MessageSystemBehaviour() {
    for (const auto& [eventName, action] : events) EventManager::Instance().Unregister(eventName, action);
}

void MessageSystemBehaviour::RegisterEvent(const std::string& eventName, const EventListener& action) {
    EventManager::Instance().Register(eventName, action);
    events.insert_or_assign(eventName, action);
}

void MessageSystemBehaviour::UnregisterEvent(const std::string& eventName, const EventListener& action) {
    EventManager::Instance().Unregister(eventName, action);
    events.erase(eventName);
}

}  // namespace ballorder
