/*
 * Tests the easing formulas and the tweens that move, rotate, scale, shake and feed values to
 * scene objects. The fixture-based tests start a tween, step the runtime in frames of 1/60 s, and
 * compare the object's transform halfway and at the end. Ends are mostly compared exactly, because
 * a tween has to land on its target instead of near it. The last test builds its own runtimes, so
 * that two runs with the same seed can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/tween/effect_tweens.h"

namespace {

using platform::Ease;
using platform::Vec3;

TEST(Ease, FormulasAtAFewFractions) {
    struct Case {
        Ease Curve;
        float T;
        float Expected;
    };
    // OutExpo is 1 - 2^(-10t), so 0.1 gives 1 - 1/2 and 0.5 gives 1 - 1/32. At 1 that formula
    // gives only 0.99902, outside the tolerance, so the curve has to reach 1 there by other means.
    // InQuint is t^5: 0.8 gives 0.32768.
    for (const Case& c : {Case{Ease::OutExpo, 0.0f, 0.0f}, Case{Ease::OutExpo, 0.1f, 0.5f},
                          Case{Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f}, Case{Ease::OutExpo, 1.0f, 1.0f},
                          Case{Ease::InQuint, 0.5f, 1.0f / 32.0f}, Case{Ease::InQuint, 0.8f, 0.32768f},
                          Case{Ease::InQuint, 1.0f, 1.0f}, Case{Ease::OutBack, 0.0f, 0.0f},
                          Case{Ease::OutBack, 0.5f, 1.0876975f}, Case{Ease::OutBack, 1.0f, 1.0f},
                          Case{Ease::InOutSine, 0.5f, 0.5f}, Case{Ease::InOutSine, 0.25f, 0.14644661f}}) {
        EXPECT_NEAR(platform::Evaluate(c.Curve, c.T), c.Expected, 1e-5) << int(c.Curve) << " at " << c.T;
    }
}

class Tweening : public ::testing::Test {
protected:
    void Run(float seconds) {
        // Rounds to whole frames, since seconds * 60 can fall just under an integer and truncation
        // would then drop a frame. Run(0.25f) is 15 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) runtime.Frame(1.0f / 60.0f);
    }
    platform::Runtime runtime;
    // Must stay declared after runtime, because members are initialised in declaration order and
    // this one is created in the runtime's scene.
    platform::SceneObject& ball = runtime.GetScene().CreateObject("Ball");
};

TEST_F(Tweening, MoveLandsExactlyOnItsEndAndFollowsItsCurve) {
    platform::MoveTo(ball, {.position = Vec3(0, 10, 0), .time = 1.0f, .easetype = Ease::InQuint});
    Run(0.5f);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 10.0f / 32.0f, 1e-3);
    Run(0.5f);
    // Sixty float steps of 1/60 need not add up to exactly 1, yet the tween must be finished and
    // exactly on its end by the 60th frame.
    EXPECT_EQ(ball.GetTransform().GetPosition(), Vec3(0, 10, 0));
    EXPECT_FALSE(runtime.GetTweens().IsTweening(ball));
}

TEST_F(Tweening, DefaultEaseIsExponentialOut) {
    platform::MoveTo(ball, Vec3(1.0f / 3.0f, 0, 0), 1.0f);
    Run(0.5f);
    // OutExpo at half time is 31/32 of the way, so x is about 0.3229.
    EXPECT_NEAR(ball.GetTransform().GetPosition().x, (1.0f - 1.0f / 32.0f) / 3.0f, 1e-4);
}

TEST_F(Tweening, RotateEndsOnTheWorldEulerTarget) {
    platform::RotateTo(ball, Vec3(0, 0, 90), 0.25f);
    Run(0.25f);
    Vec3 euler = ball.GetTransform().GetEulerAngles();
    EXPECT_NEAR(euler.z, 90.0f, 1e-3);
}

TEST_F(Tweening, ShakeMovesThenEndsWhereItStarted) {
    ball.GetTransform().SetPosition(Vec3(2, 3, 4));
    platform::ShakePosition(ball, Vec3(0.3f, 0.3f, 0), 0.5f);
    Run(0.1f);
    Vec3 during = ball.GetTransform().GetPosition();
    EXPECT_NE(during, Vec3(2, 3, 4));
    EXPECT_LE(std::abs(during.x - 2), 0.3f);
    // The amount on z is 0, so z has to stay exactly where it was even while x and y shake.
    EXPECT_EQ(during.z, 4.0f);
    Run(0.4f);
    EXPECT_EQ(ball.GetTransform().GetPosition(), Vec3(2, 3, 4));
}

TEST_F(Tweening, ATweenDiesWithItsObject) {
    platform::MoveTo(ball, Vec3(5, 0, 0), 1.0f);
    // Destroyed before the first frame, with the whole second still to run, so a count of zero
    // cannot come from the tween finishing by itself.
    runtime.GetScene().Destroy(ball);
    Run(0.1f);
    EXPECT_EQ(runtime.GetTweens().Count(), 0u);
}

TEST(Ease, OutBackOvershootsOnceThenSettles) {
    float peak = 0.0f;
    // The curve peaks at about 1.10 near t = 0.58, which steps of 0.01 are fine enough to catch.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, platform::Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);
}

TEST_F(Tweening, LocalMovesAndScalesLeaveTheParentAndLandOnTheirEnds) {
    platform::SceneObject& child = runtime.GetScene().CreateObject("Face");
    child.GetTransform().SetParent(&ball.GetTransform());
    // Moving the parent carries the child along, so the child's local position is set afterwards
    // to make the start exactly 3, or 13 in the world.
    ball.GetTransform().SetPosition(Vec3(10, 0, 0));
    child.GetTransform().SetLocalPosition(Vec3(3, 0, 0));
    platform::Tweens& tweens = runtime.GetTweens();
    tweens.MoveLocalTo(child, {.position = Vec3(0, 0, 0), .time = 0.5f, .easetype = Ease::Linear});
    tweens.ScaleTo(child, {.scale = Vec3(2, 2, 2), .time = 1.0f, .easetype = Ease::OutBack});
    Run(0.25f);
    EXPECT_NEAR(child.GetTransform().GetLocalPosition().x, 1.5f, 1e-3);
    EXPECT_NEAR(child.GetTransform().GetPosition().x, 11.5f, 1e-3);
    Run(0.25f);
    // The move has ended by now while the scale is still running. OutBack is at 1.0877 here, so a
    // scale that began at 1 stands at about 2.088.
    EXPECT_GT(child.GetTransform().GetLocalScale().x, 2.0f) << "past the end halfway: OutBack overshoots";
    Run(0.5f);
    EXPECT_EQ(child.GetTransform().GetLocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(child.GetTransform().GetLocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(ball.GetTransform().GetPosition(), Vec3(10, 0, 0));
}

TEST_F(Tweening, ValueTweensCallWithEveryStepEndOnToAndReplaceTheirSlot) {
    std::vector<float> seen;
    std::vector<float> other;
    platform::Tweens& tweens = runtime.GetTweens();
    tweens.Value(ball, 1, {.from = 1.0f, .to = 0.0f, .time = 0.5f, .easetype = Ease::Linear}, [&](float v) { seen.push_back(v); });
    tweens.Value(ball, 2, {.from = 0.0f, .to = 4.0f, .time = 0.25f, .easetype = Ease::Linear}, [&](float v) { other.push_back(v); });
    Run(0.25f);
    // One call per frame and none at the start: 15 frames give 15 values, the last halfway from 1
    // to 0. The other slot finishes on the same frame, undisturbed by this one.
    ASSERT_EQ(seen.size(), 15u);
    EXPECT_NEAR(seen.back(), 0.5f, 1e-3);
    EXPECT_EQ(other.back(), 4.0f);
    // The same slot again: the first one stops where it was.
    std::vector<float> again;
    tweens.Value(ball, 1, {.from = 0.0f, .to = 1.0f, .time = 0.1f}, [&](float v) { again.push_back(v); });
    Run(0.25f);
    // Had the first tween kept its slot, these 15 frames would have added 15 more values.
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(again.back(), 1.0f);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(Tweening, LocalShakeEndsWhereItStarted) {
    ball.GetTransform().SetLocalPosition(Vec3(1, 2, 3));
    runtime.GetTweens().ShakeLocalPosition(ball, Vec3(0.2f, 0, 0), 0.3f);
    // Six of the shake's 18 frames, so the ball is caught in mid-shake.
    Run(0.1f);
    EXPECT_NE(ball.GetTransform().GetLocalPosition(), Vec3(1, 2, 3));
    Run(0.2f);
    EXPECT_EQ(ball.GetTransform().GetLocalPosition(), Vec3(1, 2, 3));
}

// A shake started while one runs must end where the first began, not at a point the first had
// shaken the object to.
TEST_F(Tweening, AShakeOverARunningShakeEndsWhereTheFirstBegan) {
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "world");
        // The ball has no parent, so its local and world positions agree and the same world checks
        // serve both rounds. Setting it here also gives the second round a fresh start.
        ball.GetTransform().SetPosition(Vec3(2, 3, 4));
        auto shake = [&] {
            if (local) runtime.GetTweens().ShakeLocalPosition(ball, Vec3(0.3f, 0.3f, 0), 0.3f);
            else platform::ShakePosition(ball, Vec3(0.3f, 0.3f, 0), 0.3f);
        };
        shake();
        Run(0.1f);
        // The second shake must begin from a displaced point, otherwise the final check would pass
        // even if it took its own start as the place to return to.
        ASSERT_NE(ball.GetTransform().GetPosition(), Vec3(2, 3, 4));
        shake();
        Run(0.5f);
        EXPECT_EQ(ball.GetTransform().GetPosition(), Vec3(2, 3, 4));
    }
}

// Effects shake with their own random numbers, so the game's shakes come out the same whether
// effects are playing or not.
TEST(EffectTweens, ShakingEffectsLeavesTheGameShakesUnchanged) {
    auto gameShakePath = [](bool withEffects) {
        platform::Runtime runtime({.Seed = 5});
        // Added in both runs, as both objects are, so the effect's shake is the only difference
        // between them.
        runtime.AddModule(std::make_unique<platform::EffectTweens>(5));
        platform::SceneObject& tube = runtime.GetScene().CreateObject("Tube");
        platform::SceneObject& glass = runtime.GetScene().CreateObject("Glass");
        platform::ShakePosition(tube, Vec3(0.25f, 0, 0), 0.5f);
        if (withEffects) platform::EffectTweensOf(runtime)->ShakeLocalPosition(glass, Vec3(0.1f, 0.1f, 0), 0.5f);
        std::vector<float> path;
        // Twenty frames of a 30-frame shake, so each recorded x comes from the shake still running
        // and not from the rest position it ends on.
        for (int i = 0; i < 20; ++i) {
            runtime.Frame(1.0f / 60.0f);
            path.push_back(tube.GetTransform().GetPosition().x);
        }
        return path;
    };
    // Compared exactly: a single extra draw from the game's random sequence would shift the
    // numbers after it and change the path.
    EXPECT_EQ(gameShakePath(true), gameShakePath(false));
}

}  // namespace
