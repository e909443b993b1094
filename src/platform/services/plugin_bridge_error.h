// A failed call through the plug-in bridge: the class or method was not found, or the Java side
// threw. No Java exception is left pending when this is thrown.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class PluginBridgeError : public std::runtime_error {
public:
    PluginBridgeError(std::string className, std::string methodName, std::string reason);
    const std::string& ClassName() const { return className; }
    const std::string& MethodName() const { return methodName; }  // empty when binding the class failed
    const std::string& Reason() const { return reason; }

private:
    std::string className;
    std::string methodName;
    std::string reason;
};

}  // namespace platform
