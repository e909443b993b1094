// The bridge to Java plug-ins: bind a class by its fully qualified name (dots, as in
// "com.kestrane.gameutil.GameUtil") and call its static methods that take one Java int and return
// nothing. It is available only over a JVM handed in: on Android the backend's (SdlJavaVm), on
// the desktop one started for it (see DesktopJvm). Without one, IsAvailable() is false and the caller decides what to do.
// Calls attach the calling thread for their duration when it is not attached yet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/plugin_bridge_error.h"

namespace platform {

// A bound Java class: keeps a JNI global reference for as long as it lives. Move-only.
class PluginClass {
public:
    PluginClass() = default;
    ~PluginClass();
    PluginClass(PluginClass&& other) noexcept;
    PluginClass& operator=(PluginClass&& other) noexcept;
    PluginClass(const PluginClass&) = delete;
    PluginClass& operator=(const PluginClass&) = delete;

    bool IsBound() const { return globalRef != nullptr; }
    const std::string& Name() const { return name; }

private:
    friend class PluginBridge;
    void Release();

    void* vm = nullptr;         // JavaVM*
    void* globalRef = nullptr;  // jclass, a global reference
    std::string name;
};

class PluginBridge {
public:
    // Unavailable.
    PluginBridge() = default;
    // javaVm is a JavaVM* that outlives the bridge; null gives an unavailable bridge.
    explicit PluginBridge(void* javaVm) : vm(javaVm) {}

    bool IsAvailable() const { return vm != nullptr; }

    // Each throws PluginBridgeError (class or method not found, Java exception, no JVM).
    PluginClass BindClass(std::string_view className) const;
    // Calls the static method methodName with signature (I)V.
    void CallStaticVoid(const PluginClass& javaClass, std::string_view methodName, int32_t arg) const;
    void CallStaticVoid(std::string_view className, std::string_view methodName, int32_t arg) const;

private:
    void* vm = nullptr;  // JavaVM*
};

}  // namespace platform
