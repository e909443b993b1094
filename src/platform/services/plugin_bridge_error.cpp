/*
 * Builds the bridge's exception and its message: Foo, bar and r give "plug-in bridge: Foo.bar: r".
 * With an empty method name the dot goes too, leaving "plug-in bridge: Foo: r".
 */
#include "platform/services/plugin_bridge_error.h"

namespace platform {
namespace {

std::string Describe(const std::string& className, const std::string& methodName, const std::string& reason) {
    std::string text = "plug-in bridge: " + className;
    if (!methodName.empty()) text += "." + methodName;
    return text + ": " + reason;
}

}  // namespace

PluginBridgeError::PluginBridgeError(std::string className, std::string methodName, std::string reason)
    : std::runtime_error(Describe(className, methodName, reason)),
      className(std::move(className)),
      methodName(std::move(methodName)),
      reason(std::move(reason)) {}

}  // namespace platform
