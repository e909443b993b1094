/*
 * Feeds an input snapshot and random generators directly, with no runtime around them. The input
 * tests queue events through the Push calls, take them in with BeginFrame and only then read the
 * state, so each expected phase is tied to a count of BeginFrame calls. The random test draws from
 * generators with equal and different seeds, and checks which bounds the integer and the float
 * ranges can reach.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "platform/input/input.h"

namespace {

using platform::Input;
using platform::TouchPhase;

// Keeps the order of Touches(), so one comparison checks both how many touches there are and the
// phase of each.
std::vector<TouchPhase> Phases(const Input& input) {
    std::vector<TouchPhase> phases;
    for (const auto& t : input.Touches()) phases.push_back(t.Phase);
    return phases;
}

TEST(InputSnapshot, TouchPhasesFollowTheFinger) {
    Input input;
    input.PushTouchDown(0, {10, 20}, 0.5f);
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Began});
    EXPECT_FLOAT_EQ(input.GetTouch(0).Pressure, 0.5f);
    // No event is queued for this frame: a finger that is still down goes from Began to Stationary
    // by itself.
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Stationary});
    input.PushTouchMove(0, {12, 20});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Moved});
    input.PushTouchUp(0, {12, 21});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Ended});
    EXPECT_EQ(input.GetTouch(0).Position, platform::Vec2(12, 21));
    // The lifted finger stays listed for its Ended frame, at the position of the lift, and leaves
    // the list one frame later.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// A touch has one phase per frame, so when down and up arrive together the up is held back for the
// next BeginFrame.
TEST(InputSnapshot, ATapWithinOneFrameStillShowsBeganThenEnded) {
    Input input;
    input.PushTouchDown(3, {1, 1});
    input.PushTouchUp(3, {1, 1});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Began});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Ended});
    // A second tap queued behind the first waits for its own frames.
    input.PushTouchDown(3, {2, 2});
    input.PushTouchUp(3, {2, 2});
    // Three events of one finger take three frames: Began at (2, 2), Ended, then Began at (4, 4).
    input.PushTouchDown(3, {4, 4});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Began});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Ended});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchPhase::Began});
    EXPECT_EQ(input.GetTouch(0).Position, platform::Vec2(4, 4));
}

TEST(InputSnapshot, TheFirstFingerMovesTheMousePositionOthersDoNot) {
    Input input;
    input.PushTouchDown(1, {50, 60});
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), platform::Vec2(0, 0));
    input.PushTouchDown(0, {10, 20});
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), platform::Vec2(10, 20));
    input.PushTouchMove(0, {11, 22});
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), platform::Vec2(11, 22));
    EXPECT_FALSE(input.GetMouseButton(0)) << "a finger moves the pointer, not the button";
}

// Unlike touches, a click is not spread over frames: both edges show in the same frame, while the
// held state is already false.
TEST(InputSnapshot, MousePressAndReleaseInOneFrameAreBothSeen) {
    Input input;
    input.PushMouseDown(0, {5, 6});
    input.PushMouseUp(0, {5, 6});
    input.PushKeyDown('c');
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    // Keys are numbered by character code: 'c' is 99.
    EXPECT_TRUE(input.GetKeyDown(99));
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetKeyDown('c'));
}

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    platform::Random a(42), b(42), c(43);
    bool differs = false;
    std::set<int32_t> seen;
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        int32_t x = a.Range(-2, 3);
        EXPECT_EQ(x, b.Range(-2, 3));
        differs |= x != c.Range(-2, 3);
        EXPECT_GE(x, -2);
        EXPECT_LT(x, 3);
        seen.insert(x);
        float f = a.Range(0.0f, 1.0f);
        // The value is dropped, but the draw keeps b in step with a for the next integer
        // comparison.
        b.Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_TRUE(differs);
    // The upper bound of an integer range is left out: -2 to 3 gives -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(7, 7), 7);
    EXPECT_EQ(a.Range(INT32_MIN, INT32_MIN), INT32_MIN);
    // The width here is 4294967295, which does not fit in int32_t, so the range cannot be computed
    // as a signed 32-bit difference.
    int32_t wide = a.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
