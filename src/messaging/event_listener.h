// EventListener: a method bound to an object, the callable the bus stores. Two listeners are equal
// exactly when they name the same method of the same object, however each holder was built and
// whatever class the object was bound through, so a freshly built listener removes the one
// registered earlier. A target that is a scene object or component is watched by handle: once it
// is destroyed the listener calls nothing.
#pragma once

#include <memory>
#include <type_traits>

#include "messaging/event_message.h"
#include "platform/core/handle.h"
#include "platform/core/ref.h"

namespace ballorder {

class EventListener {
public:
    // msg is absent for posts without an envelope.
    template <class C>
    using Method = void (C::*)(const EventMessage* msg);

    // The binding is kept in the class that declares the method, on that class's part of the
    // object, so binding through a derived class or through the declaring base gives equal
    // listeners. A scene target is watched through its own handle.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    EventListener(T& object, Method<C> method) : bound(std::make_shared<Bound<C>>(static_cast<C&>(object), method, Watch(object))) {}

    void operator()(const EventMessage* msg) const { bound->Call(msg); }
    // False once a scene target has been destroyed.
    bool IsTargetAlive() const { return bound->IsAlive(); }

    friend bool operator==(const EventListener& a, const EventListener& b) { return a.bound->Equals(*b.bound); }

private:
    // The handle of a scene target; none for a plain object, which the caller keeps alive.
    template <class T>
    static platform::Ref<platform::EngineObject> Watch(T& object) {
        if constexpr (std::is_base_of_v<platform::EngineObject, T>) {
            return platform::Ref<platform::EngineObject>(static_cast<platform::EngineObject*>(&object));
        } else {
            return {};
        }
    }

    struct Binding {
        virtual ~Binding() = default;
        virtual void Call(const EventMessage* msg) const = 0;
        virtual bool IsAlive() const = 0;
        virtual bool Equals(const Binding& other) const = 0;
    };

    template <class C>
    struct Bound final : Binding {
        Bound(C& object, Method<C> method, platform::Ref<platform::EngineObject> life)
            : target(&object), method(method), life(life), watched(bool(life)) {}

        void Call(const EventMessage* msg) const override {
            if (IsAlive()) (target->*method)(msg);
        }
        bool IsAlive() const override { return !watched || bool(life); }
        bool Equals(const Binding& other) const override {
            auto* same = dynamic_cast<const Bound*>(&other);
            return same && same->target == target && same->method == method;
        }

        C* target;
        Method<C> method;
        platform::Ref<platform::EngineObject> life;
        bool watched;
    };

    std::shared_ptr<const Binding> bound;
};

}  // namespace ballorder
