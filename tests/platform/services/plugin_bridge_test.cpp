/*
 * Checks that a default-constructed bridge, which has no JVM, reports itself unavailable and
 * answers a call with an error naming the class and method, instead of silently doing nothing.
 */
#include "platform/services/plugin_bridge.h"

#include <gtest/gtest.h>

using platform::PluginBridge;
using platform::PluginBridgeError;

namespace {

constexpr const char* GameUtilClass = "com.kestrane.gameutil.GameUtil";

}  // namespace

TEST(PluginBridge, WithoutAJvmIsUnavailableAndRaisesWithNames) {
    PluginBridge bridge;
    EXPECT_FALSE(bridge.IsAvailable());
    try {
        bridge.CallStaticVoid(GameUtilClass, "vibrate", 50);
        FAIL() << "an unavailable bridge called through";
    } catch (const PluginBridgeError& error) {
        EXPECT_EQ(error.ClassName(), GameUtilClass);
        EXPECT_EQ(error.MethodName(), "vibrate");
    }
}
