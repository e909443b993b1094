// Vibration through the plug-in bridge against a real JVM and a stand-in plug-in class.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/game_util.h"
#include "platform/services/desktop_jvm.h"

// LeakSanitizer's exit-time scan trips over the JVM's protected memory, so leak checking is off
// for this program only; address and undefined-behaviour checks stay on.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
#endif

#ifdef BALLORDER_TEST_JAVA_CLASSES
#include <jni.h>

namespace ballorder {
namespace {

class GameUtilJvm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::optional<std::string> libJvm = platform::DesktopJvm::LibJvmUnder(BALLORDER_TEST_JAVA_HOME);
        if (!libJvm) libJvm = platform::DesktopJvm::FindLibJvm();
        if (!libJvm) return;
        jvm = &platform::DesktopJvm::Start(BALLORDER_TEST_JAVA_CLASSES, {"-Xcheck:jni", "-Xmx64m", "-XX:+UseSerialGC"},
                                           *libJvm);
    }
    void SetUp() override {
        if (!jvm) GTEST_SKIP() << "no libjvm.so on this machine";
        CallJava("reset", "()V");
    }

    // Reads the recording class directly, not through the bridge.
    static int CallJava(const char* method, const char* signature) {
        auto* vm = static_cast<JavaVM*>(jvm->Vm());
        JNIEnv* env = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
            vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
        jclass type = env->FindClass("com/kestrane/gameutil/GameUtil");
        jmethodID id = env->GetStaticMethodID(type, method, signature);
        int value = 0;
        if (std::string(signature) == "()I") value = env->CallStaticIntMethod(type, id);
        else env->CallStaticVoidMethod(type, id);
        env->DeleteLocalRef(type);
        return value;
    }

    static inline platform::DesktopJvm* jvm = nullptr;
};

TEST_F(GameUtilJvm, VibrateMakesOneStaticCallWithTheDurationAsItStands) {
    GameUtil util{platform::PluginBridge(jvm->Vm())};
    util.Vibrate(50);
    EXPECT_EQ(CallJava("calls", "()I"), 1);
    EXPECT_EQ(CallJava("last", "()I"), 50);
    util.Vibrate(-3);  // no check, no clamp
    EXPECT_EQ(CallJava("calls", "()I"), 2);
    EXPECT_EQ(CallJava("last", "()I"), -3);
}

TEST_F(GameUtilJvm, TheInstanceUsesTheConfiguredBridge) {
    GameUtil::ConfigureBridge(platform::PluginBridge(jvm->Vm()));
    GameUtil::Instance().Vibrate(7);
    EXPECT_EQ(CallJava("calls", "()I"), 1);
    EXPECT_EQ(CallJava("last", "()I"), 7);
}

}  // namespace
}  // namespace ballorder
#endif
