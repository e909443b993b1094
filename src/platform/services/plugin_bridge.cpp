/*
 * Calls static Java methods through JNI and reports failures as PluginBridgeError. BindClass looks
 * a class up and keeps it in a PluginClass as a global reference; CallStaticVoid finds the method
 * on that reference and runs it. Both get the thread's JNIEnv from a ThreadEnv that lives as long
 * as the call, and use TakeException to clear what Java threw before they throw themselves.
 * Without BALLORDER_HAVE_JNI, binding and calling only throw.
 */
#include "platform/services/plugin_bridge.h"

#include <utility>

#ifdef BALLORDER_HAVE_JNI
#include <jni.h>
#endif

namespace platform {

#ifdef BALLORDER_HAVE_JNI
namespace {

// The JNIEnv of the calling thread, attaching it for this scope when it was not attached.
class ThreadEnv {
public:
    // Records whether this object did the attaching, since only then may the destructor detach: a
    // thread that was attached before, by Java or by an outer ThreadEnv, must keep its env. If
    // GetEnv gives another error, env stays null for EnvOrThrow to report.
    explicit ThreadEnv(void* javaVm) : vm(static_cast<JavaVM*>(javaVm)) {
        void* found = nullptr;
        jint rc = vm->GetEnv(&found, JNI_VERSION_1_6);
        if (rc == JNI_EDETACHED) {
            if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) attached = true;
        } else if (rc == JNI_OK) {
            env = static_cast<JNIEnv*>(found);
        }
    }
    ~ThreadEnv() {
        if (attached) vm->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    JNIEnv* Get() const { return env; }

private:
    JavaVM* vm;
    JNIEnv* env = nullptr;
    bool attached = false;
};

// Clears the pending exception, if any, and describes it ("java.lang.NoSuchMethodError: vibrate").
std::string TakeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    // JNI permits very few calls while an exception is pending, so it is cleared before the
    // lookups below.
    env->ExceptionClear();
    std::string text = "a Java exception";
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    jstring description = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // The lookups or toString may raise an exception of their own; it is cleared too, and the
    // general text stands.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (description) {
        if (const char* chars = env->GetStringUTFChars(description, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(description, chars);
        } else {
            env->ExceptionClear();
        }
    }
    if (description) env->DeleteLocalRef(description);
    if (throwableClass) env->DeleteLocalRef(throwableClass);
    // On a thread that stays attached, local references can pile up until control returns to Java,
    // so they are dropped here.
    env->DeleteLocalRef(thrown);
    return text;
}

// Callers pass the result straight to JNI calls, so a null env has to be stopped here.
JNIEnv* EnvOrThrow(const ThreadEnv& env, const std::string& className, std::string_view methodName) {
    if (!env.Get()) throw PluginBridgeError(className, std::string(methodName), "cannot attach this thread to the JVM");
    return env.Get();
}

}  // namespace
#endif

PluginClass::~PluginClass() { Release(); }

// exchange leaves the source unbound, so the global reference has one owner and is deleted once.
PluginClass::PluginClass(PluginClass&& other) noexcept
    : vm(std::exchange(other.vm, nullptr)),
      globalRef(std::exchange(other.globalRef, nullptr)),
      name(std::move(other.name)) {}

PluginClass& PluginClass::operator=(PluginClass&& other) noexcept {
    // Without this test a self-move would release the very reference it is about to take.
    if (this != &other) {
        Release();
        vm = std::exchange(other.vm, nullptr);
        globalRef = std::exchange(other.globalRef, nullptr);
        name = std::move(other.name);
    }
    return *this;
}

// Can run on a thread that is not attached, as ThreadEnv attaches it. If no env can be had, the
// reference is given up silently, because the destructor and the noexcept move both come through
// here. The nulls at the end make a second call do nothing.
void PluginClass::Release() {
#ifdef BALLORDER_HAVE_JNI
    if (globalRef) {
        ThreadEnv env(vm);
        if (env.Get()) env.Get()->DeleteGlobalRef(static_cast<jobject>(globalRef));
    }
#endif
    globalRef = nullptr;
    vm = nullptr;
}

PluginClass PluginBridge::BindClass(std::string_view className) const {
    std::string name(className);
#ifdef BALLORDER_HAVE_JNI
    if (!vm) throw PluginBridgeError(name, "", "no JVM on this platform");
    ThreadEnv scope(vm);
    JNIEnv* env = EnvOrThrow(scope, name, "");
    // FindClass wants slashes, so com.example.Tool becomes com/example/Tool; name keeps its dots
    // for messages and for the bound class.
    std::string jniName = name;
    for (char& c : jniName) {
        if (c == '.') c = '/';
    }
    jclass local = env->FindClass(jniName.c_str());
    if (!local) {
        std::string thrown = TakeException(env);
        throw PluginBridgeError(name, "", "class not found (" + thrown + ")");
    }
    // A local reference is valid only on this thread and ends at the latest when it detaches; a
    // global one can be stored and used from other threads.
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    if (!global) {
        std::string thrown = TakeException(env);
        throw PluginBridgeError(name, "", "cannot keep a reference to the class (" + thrown + ")");
    }
    PluginClass bound;
    bound.vm = vm;
    bound.globalRef = global;
    bound.name = std::move(name);
    return bound;
#else
    throw PluginBridgeError(name, "", "built without JNI");
#endif
}

void PluginBridge::CallStaticVoid(const PluginClass& javaClass, std::string_view methodName, int32_t arg) const {
    std::string method(methodName);
#ifdef BALLORDER_HAVE_JNI
    if (!vm) throw PluginBridgeError(javaClass.Name(), method, "no JVM on this platform");
    if (!javaClass.IsBound()) throw PluginBridgeError(javaClass.Name(), method, "the class is not bound");
    ThreadEnv scope(vm);
    JNIEnv* env = EnvOrThrow(scope, javaClass.Name(), method);
    jclass target = static_cast<jclass>(javaClass.globalRef);
    // The signature is part of the lookup, so an overload taking a long or returning a value is
    // not found.
    jmethodID id = env->GetStaticMethodID(target, method.c_str(), "(I)V");
    if (!id) {
        std::string thrown = TakeException(env);
        throw PluginBridgeError(javaClass.Name(), method, "static method (I)V not found (" + thrown + ")");
    }
    env->CallStaticVoidMethod(target, id, jint(arg));
    // The call returns nothing, so a pending exception is the only sign that the Java method
    // failed.
    if (env->ExceptionCheck()) {
        std::string thrown = TakeException(env);
        throw PluginBridgeError(javaClass.Name(), method, "threw " + thrown);
    }
#else
    (void)arg;
    throw PluginBridgeError(javaClass.Name(), method, "built without JNI");
#endif
}

// Binds the class for this one call and drops the reference on return; a caller with many calls
// can bind once and use the other overload.
void PluginBridge::CallStaticVoid(std::string_view className, std::string_view methodName, int32_t arg) const {
    if (!vm) throw PluginBridgeError(std::string(className), std::string(methodName), "no JVM on this platform");
    PluginClass bound;
    try {
        bound = BindClass(className);
    } catch (const PluginBridgeError& error) {
        // BindClass leaves the method name empty, so its error is raised again with the name
        // filled in and the same class and reason.
        throw PluginBridgeError(error.ClassName(), std::string(methodName), error.Reason());
    }
    CallStaticVoid(bound, methodName, arg);
}

}  // namespace platform
