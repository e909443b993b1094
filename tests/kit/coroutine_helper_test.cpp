// Delayed calls on the frame scheduler of a running scene, at the game's time scale of 1.5.
#include <gtest/gtest.h>

#include <vector>

#include "kit/coroutine_helper.h"
#include "platform/runtime/runtime.h"

namespace ballorder {
namespace {

// Drives CoroutineHelper::CoroutineDelay through a platform::Runtime, one fixed frame at a time. A
// component starts the routine, Runtime::Frame moves it on, and the callback bumps a counter or
// records the frame number for the test to check. The cases cover timing, stopping, the loss of
// the owner, a routine that is not started and a callback that throws.
constexpr float cFrame = 1.0f / 60;

class CoroutineHelperTest : public ::testing::Test {
protected:
    void SetUp() override { runtime.GetTime().SetTimeScale(1.5f); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Frame(cFrame);
    }
    int64_t Frame() { return runtime.GetTime().FrameCount(); }

    platform::Runtime runtime;
    // Initialised from runtime, so it has to stay declared after it.
    platform::Component& owner = runtime.GetScene().CreateObject("Owner").AddComponent<platform::Component>();
};

TEST_F(CoroutineHelperTest, CallsOnceAtTheFirstFrameAfterTheWait) {
    struct Case {
        float Seconds;
        int64_t ExpectedFrame;  // 0.025 s of game time per frame at 1/60 s and scale 1.5
    };
    for (const Case c : {Case{0.5f, 20}, Case{1.5f, 60}, Case{2.5f, 100}}) {
        // A new runtime for each case starts the frame count afresh, so it compares directly with
        // ExpectedFrame: 0.5 / 0.025 = 20.
        platform::Runtime fresh;
        fresh.GetTime().SetTimeScale(1.5f);
        auto& starter = fresh.GetScene().CreateObject("Owner").AddComponent<platform::Component>();
        std::vector<int64_t> calls;
        starter.StartRoutine(CoroutineHelper::CoroutineDelay(c.Seconds, [&] { calls.push_back(fresh.GetTime().FrameCount()); }));
        EXPECT_TRUE(calls.empty()) << c.Seconds << ": called inside the start";
        // Twice the longest wait, so a repeated call would add a second entry and fail the
        // comparison.
        for (int i = 0; i < 200; ++i) fresh.Frame(cFrame);
        EXPECT_EQ(calls, std::vector<int64_t>{c.ExpectedFrame}) << c.Seconds;
    }
}

TEST_F(CoroutineHelperTest, AZeroDelayCallsInALaterFrame) {
    int calls = 0;
    owner.StartRoutine(CoroutineHelper::CoroutineDelay(0.0f, [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    Step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineHelperTest, AStoppedRoutineNeverCalls) {
    int stopped = 0;
    int fresh = 0;
    platform::RoutineHandle handle = owner.StartRoutine(CoroutineHelper::CoroutineDelay(1.5f, [&] { ++stopped; }));
    // 30 frames are 0.75 s, half the wait. The replacement is due 60 frames after this point, and
    // the 120 frames below run past both due times.
    Step(30);
    owner.StopRoutine(handle);
    // The game's judgement timer: stop the pending one, start a new one.
    owner.StartRoutine(CoroutineHelper::CoroutineDelay(1.5f, [&] { ++fresh; }));
    Step(120);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(fresh, 1);
}

TEST_F(CoroutineHelperTest, TheRoutineEndsWithItsOwner) {
    int calls = 0;
    owner.StartRoutine(CoroutineHelper::CoroutineDelay(0.5f, [&] { ++calls; }));
    // Destroyed before any frame has run. The 60 frames below cover 1.5 s, three times the wait.
    runtime.GetScene().Destroy(owner.Object());
    Step(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoroutineHelperTest, AnUnstartedRoutineNeverCallsAndCannotBeRestarted) {
    int calls = 0;
    {
        platform::Routine routine = CoroutineHelper::CoroutineDelay(0.0f, [&] { ++calls; });
        EXPECT_TRUE(routine.IsValid());
        EXPECT_THROW(routine.Reset(), platform::NotSupportedError);
        Step(3);
    }  // disposed unstarted
    Step(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoroutineHelperTest, AFailingMethodEndsItsRoutineAndSparesTheFrame) {
    int after = 0;
    owner.StartRoutine(CoroutineHelper::CoroutineDelay(0.0f, [] { throw std::runtime_error("boom"); }));
    // Started after the throwing routine, so its call shows that the exception did not cut the
    // frame's work short.
    owner.StartRoutine(CoroutineHelper::CoroutineDelay(0.0f, [&] { ++after; }));
    EXPECT_NO_THROW(Step(2));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

}  // namespace
}  // namespace ballorder
