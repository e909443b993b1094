#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/runtime.h"

namespace {

using platform::Ease;
using platform::Vec3;

TEST(Ease, FormulasAtAFewFractions) {
    struct Case {
        Ease Curve;
        float T;
        float Expected;
    };
    for (const Case& c : {Case{Ease::OutExpo, 0.0f, 0.0f}, Case{Ease::OutExpo, 0.1f, 0.5f},
                          Case{Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f}, Case{Ease::OutExpo, 1.0f, 1.0f},
                          Case{Ease::InQuint, 0.5f, 1.0f / 32.0f}, Case{Ease::InQuint, 0.8f, 0.32768f},
                          Case{Ease::InQuint, 1.0f, 1.0f}}) {
        EXPECT_NEAR(platform::Evaluate(c.Curve, c.T), c.Expected, 1e-5) << int(c.Curve) << " at " << c.T;
    }
}

class Tweening : public ::testing::Test {
protected:
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) runtime.Frame(1.0f / 60.0f);
    }
    platform::Runtime runtime;
    platform::SceneObject& ball = runtime.GetScene().CreateObject("Ball");
};

TEST_F(Tweening, MoveLandsExactlyOnItsEndAndFollowsItsCurve) {
    platform::MoveTo(ball, {.position = Vec3(0, 10, 0), .time = 1.0f, .easetype = Ease::InQuint});
    Run(0.5f);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 10.0f / 32.0f, 1e-3);
    Run(0.5f);
    EXPECT_EQ(ball.GetTransform().GetPosition(), Vec3(0, 10, 0));
    EXPECT_FALSE(runtime.GetTweens().IsTweening(ball));
}

TEST_F(Tweening, DefaultEaseIsExponentialOut) {
    platform::MoveTo(ball, Vec3(1.0f / 3.0f, 0, 0), 1.0f);
    Run(0.5f);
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
    EXPECT_EQ(during.z, 4.0f);
    Run(0.4f);
    EXPECT_EQ(ball.GetTransform().GetPosition(), Vec3(2, 3, 4));
}

TEST_F(Tweening, ATweenDiesWithItsObject) {
    platform::MoveTo(ball, Vec3(5, 0, 0), 1.0f);
    runtime.GetScene().Destroy(ball);
    Run(0.1f);
    EXPECT_EQ(runtime.GetTweens().Count(), 0u);
}

}  // namespace
