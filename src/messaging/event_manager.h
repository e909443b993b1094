// EventManager: the process-wide bus, one table from event name to an ordered list of listeners.
// It outlives scene reloads; names enter at their first registration and never leave. A post
// delivers to a snapshot of the list, synchronously, and lets a listener's failure reach the
// poster. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "messaging/event_listener.h"
#include "messaging/event_message.h"

namespace ballorder {

class EventManager {
public:
    // The one bus every caller uses; all instances would share the same table anyway.
    static EventManager& Instance();

    // Appends action, first removing an equal listener: registering again moves it to the end.
    void Register(const std::string& eventName, const EventListener& action);
    // Removes the last listener equal to action; the name stays in the table.
    void Unregister(const std::string& eventName, const EventListener& action);
    // Calls the name's listeners in list order with msg (absent for posts without an envelope).
    // Changes made by listeners during the post apply from the next post on.
    void Notify(const std::string& eventName, const EventMessage* msg = nullptr);
    void Notify(const std::string& eventName, const EventMessage& msg) { Notify(eventName, &msg); }

    // Whether the name has ever been registered, and its listeners now (tests, diagnostics).
    bool HasEvent(const std::string& eventName) const;
    std::vector<EventListener> Listeners(const std::string& eventName) const;

private:
    using ListenerList = std::vector<EventListener>;
    static std::map<std::string, ListenerList>& EventListeners();
    static void RemoveLast(ListenerList& list, const EventListener& action);
};

}  // namespace ballorder
