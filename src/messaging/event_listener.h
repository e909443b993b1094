// EventListener: a method bound to an object, the callable the bus stores. Two listeners are equal
// exactly when they name the same method of the same object, however each holder was built, so a
// freshly built listener removes the one registered earlier. A target that is a scene object or
// component is held by handle: once it is destroyed the listener calls nothing.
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
    template <class T>
    using Method = void (T::*)(const EventMessage* msg);

    // The method may be one that T inherits; the object's static type names the binding.
    template <class T>
    EventListener(T& object, std::type_identity_t<Method<T>> method)
        : bound(std::make_shared<Bound<T>>(object, method)) {}

    void operator()(const EventMessage* msg) const { bound->Call(msg); }
    // False once a scene target has been destroyed.
    bool IsTargetAlive() const { return bound->IsAlive(); }

    friend bool operator==(const EventListener& a, const EventListener& b) { return a.bound->Equals(*b.bound); }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual void Call(const EventMessage* msg) const = 0;
        virtual bool IsAlive() const = 0;
        virtual bool Equals(const Binding& other) const = 0;
    };

    template <class T>
    struct Bound final : Binding {
        static constexpr bool cIsEngineObject = std::is_base_of_v<platform::EngineObject, T>;
        using Target = std::conditional_t<cIsEngineObject, platform::Ref<T>, T*>;

        Bound(T& object, Method<T> method) : target(&object), method(method) {}

        T* Resolve() const {
            if constexpr (cIsEngineObject) {
                return target.Get();
            } else {
                return target;
            }
        }
        void Call(const EventMessage* msg) const override {
            if (T* object = Resolve()) (object->*method)(msg);
        }
        bool IsAlive() const override { return Resolve() != nullptr; }
        bool Equals(const Binding& other) const override {
            auto* same = dynamic_cast<const Bound*>(&other);
            return same && same->target == target && same->method == method;
        }

        Target target;
        Method<T> method;
    };

    std::shared_ptr<const Binding> bound;
};

}  // namespace ballorder
