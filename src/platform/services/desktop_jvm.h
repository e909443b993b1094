// The desktop's Java VM for plug-in calls: libjvm.so is opened at run time, so the game itself
// neither links nor needs a JVM. A process can hold one JVM only; it lives until the process ends.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class JvmStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DesktopJvm {
public:
    // Starts the process's JVM with a class path (':'-separated folders and jars) and extra JVM
    // options ("-Xcheck:jni"). libJvmPath empty: FindLibJvm(). A second call with the same class
    // path returns the running JVM; a different one throws, as does any failure to start.
    static DesktopJvm& Start(const std::string& classPath, const std::vector<std::string>& options = {},
                             const std::string& libJvmPath = {});

    // libjvm.so of $JAVA_HOME, else /usr/lib/jvm/default-java, else of the javac or java on PATH.
    static std::optional<std::string> FindLibJvm();
    // libjvm.so under one Java home, if it is there.
    static std::optional<std::string> LibJvmUnder(const std::string& javaHome);

    void* Vm() const { return vm; }  // JavaVM*, for PluginBridge
    const std::string& ClassPath() const { return classPath; }

private:
    DesktopJvm(void* vm, std::string classPath) : vm(vm), classPath(std::move(classPath)) {}
    void* vm;
    std::string classPath;
};

}  // namespace platform
