// Position constraints: a ball frozen on x and z (mask 10) keeps both when struck from the side
// and still falls; without the mask the same blow moves it.
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace platform::testing {
namespace {

struct StrikeCase {
    const char* Name;
    int32_t Mask;
    bool KeepsXAndZ;
};
void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.Name; }


class StruckBall : public PhysicsScene, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StruckBall, KeepsItsFrozenAxes) {
    const StrikeCase& c = GetParam();
    Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f));
    SceneObject& target = Ball("Target", Vec3(0.0f, 3.0f, 0.0f), 0.5f, [&](Rigidbody& body) { body.constraints = c.Mask; });
    // The striker flies level at the target's height, slightly off-centre so the blow has a z part.
    SceneObject& striker = Ball("Striker", Vec3(-4.0f, 3.0f, 0.2f), 0.5f, [](Rigidbody& body) {
        body.useGravity = false;
        body.velocity = Vec3(20.0f, 0.0f, 0.0f);
    });

    Run(0.1f);
    float heightBeforeBlow = PositionOf(target).y;
    Run(2.9f);

    Vec3 p = PositionOf(target);
    if (c.KeepsXAndZ) {
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.z, 0.0f);
        // It still fell onto the floor, and the striker (56 m on by now unimpeded) was thrown back.
        EXPECT_LT(p.y, heightBeforeBlow);
        EXPECT_NEAR(p.y, 0.5f, 0.05f);
        EXPECT_LT(PositionOf(striker).x, 20.0f);
    } else {
        EXPECT_GT(std::abs(p.x) + std::abs(p.z), 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StruckBall,
                         ::testing::Values(StrikeCase{"FrozenXZ", 10, true},
                                           StrikeCase{"FrozenXZAndRotation", 10 | RigidbodyConstraints::FreezeRotation, true},
                                           StrikeCase{"Free", 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhysicsScene, FreezingAtRunTimeStopsSidewaysMotionAndUnfreezingFreesIt) {
    world->SetGravity(Vec3(0.0f));
    SceneObject& ball = Ball("Ball", Vec3(0.0f, 2.0f, 0.0f));
    Rigidbody& body = BodyOf(ball);
    body.SetVelocity(Vec3(3.0f, 1.0f, -2.0f));
    Run(0.5f);

    body.SetConstraints(10);
    EXPECT_EQ(body.Velocity(), Vec3(0.0f, 1.0f, 0.0f));
    Vec3 frozenAt = PositionOf(ball);
    // A velocity along a frozen axis is ignored.
    body.SetVelocity(Vec3(5.0f, 1.0f, 5.0f));
    Run(0.5f);
    EXPECT_EQ(PositionOf(ball).x, frozenAt.x);
    EXPECT_EQ(PositionOf(ball).z, frozenAt.z);
    EXPECT_NEAR(PositionOf(ball).y, frozenAt.y + 0.5f, 0.01f);

    body.SetConstraints(0);
    body.SetVelocity(Vec3(4.0f, 0.0f, 0.0f));
    Run(0.5f);
    EXPECT_NEAR(PositionOf(ball).x, frozenAt.x + 2.0f, 0.01f);
}

}  // namespace
}  // namespace platform::testing
