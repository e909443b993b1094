// Each misuse of the engine that would corrupt memory is stopped and named: in the checking builds
// (Debug, sanitizer) the program dies printing the broken condition and the sentence; elsewhere
// the named error is thrown. Both sides run the same table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine_check.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tweens.h"

namespace platform {

// Runs code where the tween stage has just written an object, as a transform hook would.
struct TweensWriteProbe {
    static void AfterEachWrite(Tweens& tweens, std::function<void(SceneObject&)> call) { tweens.afterWrite = std::move(call); }
};

namespace {

struct Counter final : RuntimeModule {};
struct Marker final : Component {
    int Value = 7;
};

// A mistake made inside a live runtime, what its failure says, and how it is expected to fail.
struct Mistake {
    const char* Name;
    const char* Sentence;
    void (*Make)(Runtime&);
    void (*Expect)(const Mistake&);
};

void DereferenceAGoneRef(Runtime& runtime) {
    SceneObject& object = runtime.GetScene().CreateObject("Holder");
    Ref<Marker> marker = &object.AddComponent<Marker>();
    runtime.GetScene().Destroy(object);
    runtime.Frame(1.0f / 60.0f);
    volatile int value = marker->Value;
    (void)value;
}

void DereferenceANeverSetRef(Runtime&) {
    Ref<Marker> never;
    Marker& marker = *never;
    (void)marker;
}

void AddAModuleTypeTwice(Runtime& runtime) {
    runtime.AddModule(std::make_unique<Counter>());
    runtime.AddModule(std::make_unique<Counter>());
}

void StartATweenWhileTweensAdvance(Runtime& runtime) {
    SceneObject& ball = runtime.GetScene().CreateObject("Ball");
    SceneObject& other = runtime.GetScene().CreateObject("Other");
    MoveTo(ball, Vec3(0, 1, 0), 1.0f);
    TweensWriteProbe::AfterEachWrite(runtime.GetTweens(), [&](SceneObject&) { MoveTo(other, Vec3(1, 0, 0), 1.0f); });
    runtime.Frame(1.0f / 60.0f);
}

void StopTweensWhileTweensAdvance(Runtime& runtime) {
    SceneObject& ball = runtime.GetScene().CreateObject("Ball");
    MoveTo(ball, Vec3(0, 1, 0), 1.0f);
    TweensWriteProbe::AfterEachWrite(runtime.GetTweens(), [](SceneObject& written) { StopTweens(written); });
    runtime.Frame(1.0f / 60.0f);
}

// Stops printing the condition and the sentence, or (where checks do not stop) throws Error
// saying the sentence.
template <class Error>
void StopsOrThrows(const Mistake& mistake) {
#if BALLORDER_CHECKS_STOP
    EXPECT_DEATH(
        {
            Runtime runtime;
            mistake.Make(runtime);
        },
        std::string("engine check failed: .*: ") + mistake.Sentence);
#else
    Runtime runtime;
    try {
        mistake.Make(runtime);
        ADD_FAILURE() << "nothing was thrown";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(mistake.Sentence), std::string::npos) << e.what();
    }
#endif
}

constexpr const char* cTweenSentence = "a tween was started or stopped while tweens were being advanced";

const Mistake cMistakes[] = {
    {"a Ref whose target was destroyed", "an empty Ref was dereferenced", DereferenceAGoneRef, StopsOrThrows<EmptyRefError>},
    {"a Ref never set", "an empty Ref was dereferenced", DereferenceANeverSetRef, StopsOrThrows<EmptyRefError>},
    {"a module type added twice", "a module of this type was added twice", AddAModuleTypeTwice,
     StopsOrThrows<DuplicateModuleError>},
    {"a tween started while tweens advance", cTweenSentence, StartATweenWhileTweensAdvance, StopsOrThrows<TweenDuringAdvanceError>},
    {"tweens stopped while tweens advance", cTweenSentence, StopTweensWhileTweensAdvance, StopsOrThrows<TweenDuringAdvanceError>},
};

TEST(EngineChecks, EachMisuseIsStoppedAndNamed) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const Mistake& mistake : cMistakes) {
        SCOPED_TRACE(mistake.Name);
        mistake.Expect(mistake);
    }
}

// The message names the broken condition as written; where checks do not stop, an assertion
// does not even evaluate it.
TEST(EngineChecks, AnAssertionPrintsItsConditionOrCostsNothing) {
#if BALLORDER_CHECKS_STOP
    const int taps = 2;
    EXPECT_DEATH(ENGINE_ASSERT(taps + 1 == 2, "two taps make two"), "engine check failed: taps \\+ 1 == 2: two taps make two \\(");
#else
    int evaluated = 0;
    ENGINE_ASSERT(++evaluated == 5, "never evaluated");
    EXPECT_EQ(evaluated, 0);
#endif
}

#if !BALLORDER_CHECKS_STOP
// Where checks do not stop, a failure inside component code is caught by the hook's guard: the
// frame goes on and the error is logged with the object's name.
struct DereferencesOnUpdate final : Component {
    Ref<Marker> Target;
    void OnUpdate() override { ++Target->Value; }
};

TEST(EngineChecks, AnEmptyRefInAHookIsLoggedAndTheFrameGoesOn) {
    Runtime runtime;
    std::string logged;
    EngineLog::SetSink([&](LogLevel, std::string_view text) { logged += std::string(text) + "\n"; });
    runtime.GetScene().CreateObject("Reader").AddComponent<DereferencesOnUpdate>();
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    EngineLog::SetSink({});
    EXPECT_NE(logged.find("'Reader'"), std::string::npos) << logged;
    EXPECT_NE(logged.find("an empty Ref was dereferenced"), std::string::npos) << logged;
    EXPECT_EQ(runtime.GetTime().FrameCount(), 2);
}
#endif

// A module added once is found, and a check that holds costs the caller nothing observable.
TEST(EngineChecks, HeldChecksLetTheCallThrough) {
    Runtime runtime;
    Counter& counter = runtime.AddModule(std::make_unique<Counter>());
    EXPECT_EQ(runtime.Module<Counter>(), &counter);
    SceneObject& object = runtime.GetScene().CreateObject("Holder");
    Ref<Marker> marker = &object.AddComponent<Marker>();
    EXPECT_EQ(marker->Value, 7);
    EXPECT_EQ((*marker).Value, 7);
    MoveTo(object, Vec3(0, 1, 0), 0.1f);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(runtime.GetTweens().IsTweening(object));
}

}  // namespace
}  // namespace platform
