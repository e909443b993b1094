// Ref<T>: a non-owning handle to a scene object or component. It reads as null once its target
// has been destroyed (after the end of the frame in which Destroy was called), which is the
// existence test game code uses: `if (ref) ref->...`.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/handle.h"

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle(object ? static_cast<const EngineObject*>(object)->GetHandle() : Handle{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when it is gone.
    T* Get() const { return static_cast<T*>(HandleTable::Resolve(handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    Handle GetHandle() const { return handle; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle == b.handle; }

private:
    Handle handle;
};

}  // namespace platform
