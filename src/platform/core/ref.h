// Ref<T>: a non-owning handle to a scene object or component. It reads as null once its target
// has been destroyed (after the end of the frame in which Destroy was called), which is the
// existence test game code uses: `if (ref) ref->...`. Dereferencing an empty Ref is a broken
// engine check (EmptyRefError where checks do not stop).
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/core/engine_check.h"
#include "platform/core/handle.h"

namespace platform {

class EmptyRefError : public EngineMisuseError {
public:
    using EngineMisuseError::EngineMisuseError;
};

inline constexpr const char* cEmptyRefSentence =
    "an empty Ref was dereferenced: its target is gone or was never set; test it first (if (ref))";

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
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    Handle GetHandle() const { return handle; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle == b.handle; }

private:
    T* Checked() const {
        T* target = Get();
        ENGINE_REQUIRE(target != nullptr, EmptyRefError, cEmptyRefSentence);
        return target;
    }

    Handle handle;
};

}  // namespace platform
