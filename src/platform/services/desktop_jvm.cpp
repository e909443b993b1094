/*
 * Finds a libjvm.so on the desktop, loads it at run time and starts the process's JVM from it.
 * Start takes a lock, returns the running JVM if there is one, and otherwise goes from the
 * library's path to dlopen, to JNI_CreateJavaVM and to the DesktopJvm it keeps. FindLibJvm
 * supplies the path when the caller gives none, trying LibJvmUnder on one Java home after another.
 * Android builds and builds without JNI can still search, but their Start can only throw.
 */
#include "platform/services/desktop_jvm.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#ifdef BALLORDER_HAVE_JNI
#include <jni.h>
#endif

#include "platform/core/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// With an error_code, a missing or unreachable path counts as no file instead of throwing.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The Java home of an executable on PATH (…/bin/javac → …), following the alternatives links.
std::optional<std::string> HomeOfCommand(const char* command) {
    const char* pathVariable = std::getenv("PATH");
    if (!pathVariable) return std::nullopt;
    std::stringstream folders(pathVariable);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        fs::path candidate = fs::path(folder) / command;
        if (::access(candidate.c_str(), X_OK) != 0) continue;
        std::error_code ec;
        // A command on PATH is often a symlink outside the Java home, so the parents are taken
        // from the resolved target: /opt/jdk/bin/java gives /opt/jdk.
        fs::path real = fs::canonical(candidate, ec);
        if (ec) continue;
        return real.parent_path().parent_path().string();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DesktopJvm::LibJvmUnder(const std::string& javaHome) {
    for (const char* relative : {"lib/server/libjvm.so", "jre/lib/amd64/server/libjvm.so", "lib/client/libjvm.so"}) {
        fs::path candidate = fs::path(javaHome) / relative;
        if (IsFile(candidate)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> DesktopJvm::FindLibJvm() {
    // A JAVA_HOME without a libjvm.so is not an error; the search goes on.
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        if (auto found = LibJvmUnder(home)) return found;
    }
    if (auto found = LibJvmUnder("/usr/lib/jvm/default-java")) return found;
    for (const char* command : {"javac", "java"}) {
        if (auto home = HomeOfCommand(command)) {
            if (auto found = LibJvmUnder(*home)) return found;
        }
    }
    return std::nullopt;
}

DesktopJvm& DesktopJvm::Start(const std::string& classPath, const std::vector<std::string>& options,
                              const std::string& libJvmPath) {
    static std::mutex startLock;
    static DesktopJvm* running = nullptr;  // lives until the process ends, as the JVM does
    // Held for the whole start, so a second thread waits and then finds running set instead of
    // creating another JVM.
    std::lock_guard<std::mutex> hold(startLock);
    if (running) {
        // Only the class path is compared; the options and library path of a later call have no
        // effect on the running JVM.
        if (running->classPath != classPath) {
            throw JvmStartError("a JVM is already running with the class path " + running->classPath);
        }
        return *running;
    }
#if defined(BALLORDER_HAVE_JNI) && !defined(__ANDROID__)
    std::string library = libJvmPath;
    if (library.empty()) {
        std::optional<std::string> found = FindLibJvm();
        if (!found) throw JvmStartError("no libjvm.so found (set JAVA_HOME)");
        library = *found;
    }
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) throw JvmStartError("dlopen(" + library + "): " + ::dlerror());
    using CreateJavaVm = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<CreateJavaVm>(::dlsym(handle, "JNI_CreateJavaVM"));
    if (!create) {
        std::string reason = std::string("no JNI_CreateJavaVM in ") + library;
        ::dlclose(handle);
        throw JvmStartError(reason);
    }

    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + classPath);
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> jvmOptions(texts.size());
    // Each option points into a string of texts, so texts must be complete before this loop and
    // stay unchanged until create returns.
    for (std::size_t i = 0; i < texts.size(); ++i) jvmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args {};
    args.version = JNI_VERSION_1_6;
    args.nOptions = jint(jvmOptions.size());
    args.options = jvmOptions.data();
    // An option the JVM does not know makes the start fail instead of being ignored.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
    // The library stays loaded: a JVM cannot be unloaded or started twice in one process.
    if (rc != JNI_OK) throw JvmStartError("JNI_CreateJavaVM failed with " + std::to_string(rc) + " (" + library + ")");
    EngineLog::Info("started the JVM of " + library);
    // Set only after success, so after a failed start the next call goes through all the steps
    // again.
    running = new DesktopJvm(vm, classPath);
    return *running;
#else
    (void)options;
    (void)libJvmPath;
    throw JvmStartError("this build has no desktop JVM support");
#endif
}

}  // namespace platform
