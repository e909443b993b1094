/*
 * Checks when routines resume by stepping a runtime in fixed frames of 1/60 s. A host component
 * owns each routine, and the routine records the frame count at which it gets past its wait. The
 * tests then compare that number with the one the wait should give, or check that it never changes
 * after a stop or the owner's destruction. The last tests cover a routine that throws and one that
 * is asked to rewind.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace {

using platform::NextFrame;
using platform::Routine;
using platform::WaitForSeconds;

constexpr float cFrame = 1.0f / 60.0f;

struct Host : platform::Component {};

// The two references are kept across the wait, so what they refer to must outlive the routine; the
// fixture's members do.
Routine WaitThenMark(float seconds, int64_t& resumedAt, const platform::Time& time) {
    co_await WaitForSeconds{seconds};
    resumedAt = time.FrameCount();
}

class Routines : public ::testing::Test {
protected:
    // Must stay declared before host, whose initializer already uses the scene.
    platform::Runtime runtime;
    Host& host = runtime.GetScene().CreateObject("Host").AddComponent<Host>();
    // -1 means not resumed yet, as frame counts are never negative.
    int64_t resumedAt = -1;
};

TEST_F(Routines, AHalfSecondWaitAtTimeScaleOneAndAHalfResumesAfterAThirdOfARealSecond) {
    runtime.GetTime().SetTimeScale(1.5f);
    runtime.Frame(cFrame);
    double startReal = runtime.GetTime().RealTime();
    host.StartRoutine(WaitThenMark(0.5f, resumedAt, runtime.GetTime()));
    // The limit of 100 frames ends the loop if the routine never resumes.
    while (resumedAt < 0 && runtime.GetTime().FrameCount() < 100) {
        double before = runtime.GetTime().RealTime();
        runtime.Frame(cFrame);
        if (resumedAt >= 0) {
            EXPECT_GE(runtime.GetTime().RealTime() - startReal, 1.0 / 3.0 - 1e-5);
            // The time before this frame must still fall short of the wait, which pins the resume
            // to the first possible frame. The 1e-5 absorbs rounding in the summed frame times.
            EXPECT_LT(before - startReal, 1.0 / 3.0 - 1e-5) << "should have resumed a frame earlier";
        }
    }
    // At scale 1.5 a wait of 0.5 s takes 0.5 / 1.5 = 1/3 s of real time, which is 20 frames;
    // started after frame 1, it ends in frame 21.
    EXPECT_EQ(resumedAt, 21) << "20 frames of 1/60 s after frame 1";
}

TEST_F(Routines, AZeroWaitResumesInALaterFrameNeverInsideTheStartingCall) {
    host.StartRoutine(WaitThenMark(0.0f, resumedAt, runtime.GetTime()));
    EXPECT_EQ(resumedAt, -1);
    runtime.Frame(cFrame);
    EXPECT_EQ(resumedAt, 1);
}

TEST_F(Routines, ARoutineResumesOnlyOncePerFrame) {
    std::vector<int64_t> frames;
    // The captures live in this lambda object and not in the routine, so it has to stay alive
    // until the routine has finished.
    auto twice = [&](const platform::Time& time) -> Routine {
        co_await NextFrame{};
        frames.push_back(time.FrameCount());
        // This wait is over as soon as it begins, yet it must not let the routine go on within
        // frame 1.
        co_await WaitForSeconds{0.0f};
        frames.push_back(time.FrameCount());
    };
    host.StartRoutine(twice(runtime.GetTime()));
    runtime.Frame(cFrame);
    runtime.Frame(cFrame);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

TEST_F(Routines, AStoppedRoutineNeverResumes) {
    platform::RoutineHandle handle = host.StartRoutine(WaitThenMark(0.1f, resumedAt, runtime.GetTime()));
    ASSERT_TRUE(runtime.Routines().IsRunning(handle));
    host.StopRoutine(handle);
    // The wait of 0.1 s would be over after about 6 frames, so 30 leave ample room for a wrong
    // resume.
    for (int i = 0; i < 30; ++i) runtime.Frame(cFrame);
    EXPECT_EQ(resumedAt, -1);
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(Routines, ARoutineWhoseOwnerIsDestroyedNeverResumes) {
    host.StartRoutine(WaitThenMark(0.1f, resumedAt, runtime.GetTime()));
    // Destruction is only marked here and carried out by the first frame of the loop, long before
    // the wait ends.
    runtime.GetScene().Destroy(host.Object());
    for (int i = 0; i < 30; ++i) runtime.Frame(cFrame);
    EXPECT_EQ(resumedAt, -1);
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(Routines, AFailureEndsTheRoutineAndIsLoggedWithTheOwner) {
    std::vector<std::string> errors;
    platform::EngineLog::SetSink([&](platform::LogLevel level, std::string_view text) {
        if (level == platform::LogLevel::Error) errors.emplace_back(text);
    });
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("lost ball");
    };
    host.StartRoutine(failing());
    runtime.Frame(cFrame);
    // A second frame shows that the failed routine is not resumed or logged again.
    runtime.Frame(cFrame);
    // Removed before the assertions because the sink writes to the local errors, and a failed
    // ASSERT leaves the test at once.
    platform::EngineLog::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Host'"), std::string::npos);
    EXPECT_NE(errors[0].find("lost ball"), std::string::npos);
}

TEST(Routine, CannotBeRewound) {
    auto body = []() -> Routine { co_return; };
    Routine routine = body();
    EXPECT_THROW(routine.Reset(), platform::NotSupportedError);
}

}  // namespace
