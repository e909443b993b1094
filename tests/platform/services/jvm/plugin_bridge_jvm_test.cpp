/*
 * Runs PluginBridge against a real JVM inside the test process and asks a recording Java class
 * which calls arrived. Suite setup starts one JVM for all tests, or keeps the reason why it could
 * not. SetUp then skips the test or gives it a new bridge and resets the recorder, so the counts
 * below start from zero. When the Java test classes are not built, one skipped test takes the
 * place of the suite.
 */
#include "platform/services/plugin_bridge.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "platform/services/desktop_jvm.h"

// LeakSanitizer's exit-time scan trips over the JVM's protected memory and aborts the run, so leak
// checking is off for this program only; address and undefined-behaviour checks stay on.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
#endif

#ifdef BALLORDER_TEST_JAVA_CLASSES
#include <jni.h>
#endif

using platform::DesktopJvm;
using platform::PluginBridge;
using platform::PluginBridgeError;

namespace {

constexpr const char* GameUtilClass = "com.kestrane.gameutil.GameUtil";

}  // namespace

#ifdef BALLORDER_TEST_JAVA_CLASSES

// The test JVM runs with -Xcheck:jni, which aborts the process on any JNI call made while an
// exception is pending: every test that calls on after a failure checks the exception was cleared.
class PluginBridgeJvm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The configured Java home is tried first, then a general search. A missing or failing JVM
        // is stored as a reason and not raised, so the tests are skipped instead of failing.
        std::optional<std::string> libJvm = DesktopJvm::LibJvmUnder(BALLORDER_TEST_JAVA_HOME);
        if (!libJvm) libJvm = DesktopJvm::FindLibJvm();
        if (!libJvm) {
            skipReason = "no libjvm.so found";
            return;
        }
        try {
            // Start returns a reference, and the suite keeps only its address without owning the
            // JVM.
            jvm = &DesktopJvm::Start(BALLORDER_TEST_JAVA_CLASSES, {"-Xcheck:jni", "-Xmx64m", "-XX:+UseSerialGC"}, *libJvm);
        } catch (const platform::JvmStartError& error) {
            skipReason = error.what();
        }
    }

    void SetUp() override {
        if (!jvm) GTEST_SKIP() << "no JVM: " << skipReason;
        bridge = PluginBridge(jvm->Vm());
        CallJava("reset", "()V");
    }

    // Reads the recording class directly, not through the bridge under test.
    static int CallJava(const char* method, const char* signature) {
        JavaVM* vm = static_cast<JavaVM*>(jvm->Vm());
        JNIEnv* env = nullptr;
        // GetEnv succeeds only on a thread attached to the JVM and does not attach one itself, so
        // the helpers built on this must be called from an attached thread.
        EXPECT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        // Raw JNI takes the class name with slashes, while the bridge is given the dotted form.
        jclass cls = env->FindClass("com/kestrane/gameutil/GameUtil");
        EXPECT_NE(cls, nullptr);
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        int result = 0;
        // With no parameters the return type is the third character: 'I' in "()I", 'V' in "()V". A
        // signature with parameters would be misread here.
        if (signature[2] == 'I') {
            result = env->CallStaticIntMethod(cls, id);
        } else {
            env->CallStaticVoidMethod(cls, id);
        }
        EXPECT_FALSE(env->ExceptionCheck());
        // Outside a Java call, local references are not released until the thread detaches, so
        // they would pile up over the tests without this.
        env->DeleteLocalRef(cls);
        return result;
    }
    static int Calls() { return CallJava("calls", "()I"); }
    static int Last() { return CallJava("last", "()I"); }

    static inline DesktopJvm* jvm = nullptr;
    static inline std::string skipReason;
    PluginBridge bridge;
};

TEST_F(PluginBridgeJvm, VibrateWith50MakesExactlyOneCallWith50) {
    ASSERT_TRUE(bridge.IsAvailable());
    bridge.CallStaticVoid(GameUtilClass, "vibrate", 50);
    EXPECT_EQ(Calls(), 1);
    EXPECT_EQ(Last(), 50);
}

TEST_F(PluginBridgeJvm, BoundClassPassesEveryInt32Unchanged) {
    platform::PluginClass gameUtil = bridge.BindClass(GameUtilClass);
    ASSERT_TRUE(gameUtil.IsBound());
    int expectedCalls = 0;
    // Covers both ends of the range and the values around zero, where narrowing or a lost sign
    // would show.
    for (int32_t value : {0, -1, INT32_MIN, INT32_MAX}) {
        bridge.CallStaticVoid(gameUtil, "vibrate", value);
        // The recorder is reset per test and not per value, so the count goes on rising.
        EXPECT_EQ(Calls(), ++expectedCalls);
        EXPECT_EQ(Last(), value);
    }
    // Moving hands the binding over: the source must report itself unbound, and calls go on
    // through the new object.
    platform::PluginClass moved = std::move(gameUtil);
    EXPECT_FALSE(gameUtil.IsBound());
    bridge.CallStaticVoid(moved, "vibrate", 7);
    EXPECT_EQ(Last(), 7);
}

TEST_F(PluginBridgeJvm, FailuresNameClassAndMethodAndLeaveNoPendingException) {
    struct Case {
        const char* className;
        const char* method;
        const char* reasonHas;
    };
    // The cases fail at successive stages: finding the class, finding the method by name, matching
    // its signature, and an exception thrown by the Java method itself.
    const Case cases[] = {
        {"com.kestrane.gameutil.NoSuchPlugin", "vibrate", "class not found"},
        {GameUtilClass, "buzz", "not found"},
        {GameUtilClass, "calls", "not found"},  // exists, but as ()I rather than (I)V
        {GameUtilClass, "vibrateBroken", "motor jammed at 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method);
        try {
            bridge.CallStaticVoid(c.className, c.method, 9);
            ADD_FAILURE() << "the call returned";
        } catch (const PluginBridgeError& error) {
            EXPECT_EQ(error.ClassName(), c.className);
            EXPECT_EQ(error.MethodName(), c.method);
            // The message has to carry both names, and the cause is checked separately through
            // Reason.
            EXPECT_NE(std::string(error.what()).find(c.className), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.method), std::string::npos) << error.what();
            EXPECT_NE(error.Reason().find(c.reasonHas), std::string::npos) << error.Reason();
        }
    }
    // A good call after four failures shows that the bridge still works, and the count of 1 that
    // none of the failed calls was recorded.
    bridge.CallStaticVoid(GameUtilClass, "vibrate", 50);
    EXPECT_EQ(Calls(), 1);
}

TEST_F(PluginBridgeJvm, BindingAMissingClassRaisesWithItsName) {
    try {
        bridge.BindClass("com.kestrane.gameutil.Missing");
        FAIL() << "bound a missing class";
    } catch (const PluginBridgeError& error) {
        EXPECT_EQ(error.ClassName(), "com.kestrane.gameutil.Missing");
        // Binding fails before any method is involved, so the method name stays empty.
        EXPECT_EQ(error.MethodName(), "");
    }
    EXPECT_EQ(Calls(), 0);
}

TEST_F(PluginBridgeJvm, CallsFromAThreadTheJvmHasNotSeen) {
    std::string failure;
    std::thread worker([&] {
        try {
            bridge.CallStaticVoid(GameUtilClass, "vibrate", 30);
        } catch (const std::exception& error) {
            // An exception leaving the thread function would end the process, so the worker hands
            // its text out in a string, which is read only after join.
            failure = error.what();
        }
    });
    worker.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Calls(), 1);
    EXPECT_EQ(Last(), 30);
}

TEST_F(PluginBridgeJvm, SecondStartWithAnotherClassPathIsRefused) {
    // Asking again with the same class path returns the running instance, even without the
    // options. Only a different path is refused.
    EXPECT_EQ(&DesktopJvm::Start(BALLORDER_TEST_JAVA_CLASSES), jvm);
    EXPECT_THROW(DesktopJvm::Start("/elsewhere"), platform::JvmStartError);
}

#else

TEST(PluginBridgeJvm, NeedsAJdk) { GTEST_SKIP() << "no javac or jni.h at configure time: the JVM tests are not built"; }

#endif
