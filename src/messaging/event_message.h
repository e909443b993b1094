// EventMessage: the envelope of a post, one untyped parameter that may be empty. Listeners read it
// back with GetParam<T>, which checks the stored kind instead of trusting the poster.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "messaging/invalid_cast_error.h"

namespace ballorder {

class EventMessage {
public:
    EventMessage() = default;
    template <class P>
        requires(!std::is_same_v<std::decay_t<P>, EventMessage> && !std::is_convertible_v<P, const char*>)
    explicit EventMessage(P&& p) : param(std::forward<P>(p)) {}
    // Text is kept as std::string, so it reads back as one.
    explicit EventMessage(const char* p) : param(std::string(p)) {}
    EventMessage(std::nullptr_t) = delete;

    std::any param;

    // param as a T: the default of T when empty; an enumeration also reads from its underlying
    // integer kind (a GameStatus from a plain int32_t). Throws InvalidCastError for any other kind.
    template <class T>
    T GetParam() const;

private:
    [[noreturn]] void FailCast(const std::type_info& wanted) const;
};

template <class T>
T EventMessage::GetParam() const {
    static_assert(std::is_default_constructible_v<T>, "GetParam needs a type with a default value");
    if (!param.has_value()) return T{};
    if (const T* held = std::any_cast<T>(&param)) return *held;
    if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        if (const Underlying* raw = std::any_cast<Underlying>(&param)) return static_cast<T>(*raw);
    }
    FailCast(typeid(T));
}

}  // namespace ballorder
