// GameUtil: vibration through the studio's Android plug-in, the Java class
// "com.kestrane.gameutil.GameUtil" and its static vibrate(int). The one instance binds the class
// when it is made and keeps it for the life of the process. Without a plug-in bridge it asks the
// platform's own vibrator (the browser's navigator.vibrate); without either (the desktop without
// a JVM) Vibrate logs one information line and does nothing. Main thread only.
#pragma once

#include <cstdint>

#include "platform/services/plugin_bridge.h"

namespace ballorder {

class GameUtil {
public:
    // Made at first use with the bridge of ConfigureBridge (the program's, over the backend's
    // JVM), else an unavailable one.
    // Throws PluginBridgeError when the class cannot be bound (and is retried at the next use).
    static GameUtil& Instance();
    // Sets the bridge for the instance; only effective before the first Instance().
    static void ConfigureBridge(platform::PluginBridge bridge);

    // Binds the plug-in class through bridge when it is available.
    explicit GameUtil(platform::PluginBridge bridge);

    // Calls vibrate(milliseconds) as it stands: no check, no clamp. Throws PluginBridgeError
    // when the method is missing or the Java side throws.
    void Vibrate(int32_t milliseconds);

    static constexpr const char* AndroidInterfacesClassName = "com.kestrane.gameutil.GameUtil";

private:
    platform::PluginBridge bridge;
    platform::PluginClass pluginClass;
};

}  // namespace ballorder
