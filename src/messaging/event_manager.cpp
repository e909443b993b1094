/*
 * Keeps one static table from event name to listener list, which registering, removing and posting
 * all go through. Equality of listeners decides what is replaced or removed.
 */
#include "messaging/event_manager.h"

#include <algorithm>

namespace ballorder {

EventManager& EventManager::Instance() {
    static EventManager instance;
    return instance;
}

std::map<std::string, EventManager::ListenerList>& EventManager::EventListeners() {
    // Built on first use so that no other static's initialisation order matters.
    static std::map<std::string, ListenerList> eventListeners;
    return eventListeners;
}

void EventManager::RemoveLast(ListenerList& list, const EventListener& action) {
    auto found = std::find(list.rbegin(), list.rend(), action);
    // A reverse iterator's base() lies one past its element, hence the step before converting.
    // Removing A from [A, B, A] erases index 2 and leaves [A, B].
    if (found != list.rend()) list.erase(std::next(found).base());
}

void EventManager::Register(const std::string& eventName, const EventListener& action) {
    // The index operator creates the list for a new name, which is what HasEvent later reports.
    ListenerList& list = EventListeners()[eventName];
    RemoveLast(list, action);
    list.push_back(action);
}

void EventManager::Unregister(const std::string& eventName, const EventListener& action) {
    // Looked up with find, so unregistering under an unknown name adds no entry.
    auto entry = EventListeners().find(eventName);
    if (entry == EventListeners().end()) return;
    RemoveLast(entry->second, action);
}

void EventManager::Notify(const std::string& eventName, const EventMessage* msg) {
    auto entry = EventListeners().find(eventName);
    if (entry == EventListeners().end()) return;
    // A copy: listeners may register or unregister while we deliver.
    const ListenerList snapshot = entry->second;
    // A listener removed during this post is still called if its turn is yet to come. One that
    // throws ends the loop, and those after it are not called.
    for (const EventListener& listener : snapshot) listener(msg);
}

bool EventManager::HasEvent(const std::string& eventName) const { return EventListeners().count(eventName) != 0; }

std::vector<EventListener> EventManager::Listeners(const std::string& eventName) const {
    auto entry = EventListeners().find(eventName);
    return entry == EventListeners().end() ? ListenerList{} : entry->second;
}

}  // namespace ballorder
