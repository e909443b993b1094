// Raised when a value is read back as a kind it does not hold (an envelope's parameter, a default
// of the data store). A std::bad_cast, so callers that catch the standard failure still see it.
#pragma once

#include <string>
#include <typeinfo>

namespace ballorder {

class InvalidCastError : public std::bad_cast {
public:
    explicit InvalidCastError(std::string message) : message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};

}  // namespace ballorder
