/*
 * Sends a vibration request to a static Java method when the plug-in class is bound, otherwise to
 * the platform's vibrator, with a log line as the last resort. The configured bridge is copied
 * into the single instance when that is made, so configuring has to come first.
 */
#include "kit/game_util.h"

#include <optional>
#include <string>

#include "kit/log.h"
#include "platform/services/vibrator.h"

namespace ballorder {
namespace {

std::optional<platform::PluginBridge>& ConfiguredBridge() {
    static std::optional<platform::PluginBridge> bridge;
    return bridge;
}

}  // namespace

void GameUtil::ConfigureBridge(platform::PluginBridge bridge) { ConfiguredBridge() = bridge; }

GameUtil& GameUtil::Instance() {
    static GameUtil instance(ConfiguredBridge() ? *ConfiguredBridge() : platform::PluginBridge());
    return instance;
}

GameUtil::GameUtil(platform::PluginBridge pluginBridge) : bridge(pluginBridge) {
    // Without an available bridge pluginClass stays unbound, which is what Vibrate tests.
    if (bridge.IsAvailable()) pluginClass = bridge.BindClass(AndroidInterfacesClassName);
}

void GameUtil::Vibrate(int32_t milliseconds) {
    if (!pluginClass.IsBound()) {
        if (platform::Vibrate(milliseconds)) return;
        Log::i("GameUtil.Vibrate(" + std::to_string(milliseconds) + "): no plug-in bridge on this platform");
        return;
    }
    bridge.CallStaticVoid(pluginClass, "vibrate", milliseconds);
}

}  // namespace ballorder
