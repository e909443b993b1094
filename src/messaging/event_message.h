// EventMessage: the envelope of a post, one untyped parameter that may be empty. Listeners read it
// back with GetParam<T>, which checks the stored kind instead of trusting the poster.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <memory>
#include <typeinfo>

#include "messaging/invalid_cast_error.h"

namespace ballorder {

namespace detail {

template <class T>
struct IntegerKindOf {
    using Type = T;
};
template <class T>
    requires std::is_enum_v<T>
struct IntegerKindOf<T> {
    using Type = std::underlying_type_t<T>;
};

template <class T>
struct SharedPointee {
    using Type = void;
};
template <class U>
struct SharedPointee<std::shared_ptr<U>> {
    using Type = U;
};

template <class T>
inline constexpr bool cIsClassPointer = std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>;
template <class T>
inline constexpr bool cIsSharedClass = std::is_class_v<typename SharedPointee<T>::Type>;

}  // namespace detail

class EventMessage {
public:
    EventMessage() = default;
    template <class P>
        requires(!std::is_same_v<std::decay_t<P>, EventMessage> && !std::is_convertible_v<P, const char*>)
    explicit EventMessage(P&& p) : param(std::forward<P>(p)) {
        Describe(std::any_cast<const std::decay_t<P>&>(param));
    }
    // Text is kept as std::string, so it reads back as one.
    explicit EventMessage(const char* p) : param(std::string(p)) {}
    EventMessage(std::nullptr_t) = delete;

    // Set through the constructors, which also note how it may be read back.
    std::any param;

    // param as a T: the default of T when empty. A number or enumeration reads from any number or
    // enumeration of the same underlying integer kind (a GameStatus from an int32_t and back); a
    // pointer or shared pointer to a class reads from one to that class or a class derived from
    // it. Throws InvalidCastError for any other kind.
    template <class T>
    T GetParam() const;

private:
    // Throws the held pointer, so a catch clause can test it against a base class.
    using PointerThrower = void (*)(const std::any& param);

    template <class P>
    void Describe(const P& value) {
        if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) {
            using Kind = typename detail::IntegerKindOf<P>::Type;
            integerKind = &typeid(Kind);
            integerBits = static_cast<uint64_t>(static_cast<Kind>(value));
        } else if constexpr (detail::cIsClassPointer<P>) {
            throwPointer = [](const std::any& held) { throw std::any_cast<P>(held); };
        } else if constexpr (detail::cIsSharedClass<P>) {
            throwShared = [](const std::any& held) { throw std::any_cast<const P&>(held).get(); };
            ownerOf = [](const std::any& held) { return std::shared_ptr<const void>(std::any_cast<const P&>(held)); };
        }
    }

    [[noreturn]] void FailCast(const std::type_info& wanted) const;

    const std::type_info* integerKind = nullptr;
    uint64_t integerBits = 0;
    PointerThrower throwPointer = nullptr;  // param holds a pointer to a class
    PointerThrower throwShared = nullptr;   // param holds a shared pointer to a class
    std::shared_ptr<const void> (*ownerOf)(const std::any& param) = nullptr;
};

template <class T>
T EventMessage::GetParam() const {
    static_assert(std::is_default_constructible_v<T>, "GetParam needs a type with a default value");
    if (!param.has_value()) return T{};
    if (const T* held = std::any_cast<T>(&param)) return *held;
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Kind = typename detail::IntegerKindOf<T>::Type;
        if (integerKind && *integerKind == typeid(Kind)) return static_cast<T>(static_cast<Kind>(integerBits));
    } else if constexpr (detail::cIsClassPointer<T>) {
        if (throwPointer) {
            try {
                throwPointer(param);
            } catch (T base) {
                return base;
            } catch (...) {
            }
        }
    } else if constexpr (detail::cIsSharedClass<T>) {
        using Base = typename detail::SharedPointee<T>::Type;
        if (throwShared) {
            try {
                throwShared(param);
            } catch (Base* base) {
                // Shares ownership with the held pointer, which owns the derived object.
                return T(ownerOf(param), base);
            } catch (...) {
            }
        }
    }
    FailCast(typeid(T));
}

}  // namespace ballorder
