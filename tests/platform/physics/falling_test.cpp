// Balls under gravity: coming to rest on a floor, and never passing through thin boards, walls or
// the tube however fast they fly.
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace platform::testing {
namespace {

struct RestCase {
    const char* Name;
    float Radius;
    float DropHeight;
    float Mass;
    float Bounciness;
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.Name; }


class BallComesToRest : public PhysicsScene, public ::testing::WithParamInterface<RestCase> {};

TEST_P(BallComesToRest, OnABoxFloorWithinAFewSeconds) {
    const RestCase& c = GetParam();
    SceneObject& floor = Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    floor.GetComponent<BoxCollider>()->bounciness = c.Bounciness;
    floor.GetComponent<BoxCollider>()->Refresh();
    SceneObject& ball = Ball("Ball", Vec3(0.0f, c.DropHeight, 0.0f), c.Radius, [&](Rigidbody& body) { body.mass = c.Mass; });
    ball.GetComponent<SphereCollider>()->bounciness = c.Bounciness;
    ball.GetComponent<SphereCollider>()->Refresh();

    // Half a second in it is still falling (or bouncing) well above the floor.
    Run(0.3f);
    EXPECT_GT(PositionOf(ball).y, c.Radius + 0.2f);

    Run(3.7f);
    EXPECT_NEAR(PositionOf(ball).y, c.Radius, 0.03f);
    EXPECT_NEAR(PositionOf(ball).x, 0.0f, 1e-3f);
    EXPECT_NEAR(PositionOf(ball).z, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(BodyOf(ball).Velocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BallComesToRest,
                         ::testing::Values(RestCase{"Ball", 0.5f, 5.0f, 1.0f, 0.0f},
                                           RestCase{"SmallHeavyBall", 0.2f, 3.0f, 20.0f, 0.0f},
                                           RestCase{"BouncyBall", 0.5f, 4.0f, 1.0f, 0.7f}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TunnelCase {
    const char* Name;
    float Speed;      // m/s, straight at the obstacle
    float Thickness;  // of the board or wall, metres
    bool Tube;        // the obstacle is a tube wall rather than a board
};
void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.Name; }


class FastBall : public PhysicsScene, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(FastBall, NeverTunnelsThroughAThinObstacle) {
    const TunnelCase& c = GetParam();
    world->SetGravity(Vec3(0.0f));
    SceneObject* ball = nullptr;
    if (!c.Tube) {
        // A board lying at y = 0, the ball shot down at it from above.
        Box("Board", Vec3(0.0f), Vec3(10.0f, c.Thickness, 10.0f));
        ball = &Ball("Ball", Vec3(0.3f, 6.0f, 0.0f), 0.4f, [&](Rigidbody& body) { body.velocity = Vec3(0.0f, -c.Speed, 0.0f); });
    } else {
        // A tube standing at the origin, the ball shot at its wall from the side.
        SceneObject& tube = Object("Tube", Vec3(0.0f));
        auto shape = std::make_unique<TubeCollider>();
        shape->innerRadius = 0.55f;
        shape->height = 3.5f;
        shape->wallThickness = c.Thickness;
        tube.AddComponent(std::move(shape));
        ball = &Ball("Ball", Vec3(-8.0f, 1.5f, 0.0f), 0.4f, [&](Rigidbody& body) { body.velocity = Vec3(c.Speed, 0.0f, 0.0f); });
    }

    // Frame by frame the ball stays on its own side of the obstacle.
    for (int frame = 0; frame < 60; ++frame) {
        runtime.Frame(cFrame);
        Vec3 p = PositionOf(*ball);
        if (c.Tube) {
            ASSERT_LT(p.x, -0.55f) << "frame " << frame;
        } else {
            ASSERT_GT(p.y, 0.0f) << "frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FastBall,
                         ::testing::Values(TunnelCase{"Board80", 80.0f, 0.1f, false},
                                           TunnelCase{"Board200", 200.0f, 0.1f, false},
                                           TunnelCase{"ThinBoard80", 80.0f, 0.02f, false},
                                           TunnelCase{"TubeWall80", 80.0f, 0.1f, true},
                                           TunnelCase{"ThinTubeWall150", 150.0f, 0.03f, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhysicsScene, ThreeBallsDroppedIntoTheTubeStackOneAboveTheOther) {
    SceneObject& tube = Object("Tube", Vec3(2.0f, 0.0f, 1.0f));
    auto shape = std::make_unique<TubeCollider>();
    shape->innerRadius = 0.56f;
    shape->height = 3.5f;
    shape->wallThickness = 0.1f;
    tube.AddComponent(std::move(shape));

    // Dropped slightly off the axis and not all at once, as pushes arrive.
    SceneObject& first = Ball("First", Vec3(2.03f, 4.5f, 1.0f));
    Run(0.5f);
    SceneObject& second = Ball("Second", Vec3(1.97f, 5.5f, 1.02f));
    Run(0.5f);
    SceneObject& third = Ball("Third", Vec3(2.0f, 6.5f, 0.98f));
    Run(3.0f);

    float expected = 0.5f;
    for (SceneObject* ball : {&first, &second, &third}) {
        Vec3 p = PositionOf(*ball);
        EXPECT_NEAR(p.y, expected, 0.05f) << ball->GetName();
        EXPECT_LT(glm::length(Vec2(p.x - 2.0f, p.z - 1.0f)), 0.07f) << ball->GetName();
        expected += 1.0f;
    }
}

TEST_F(PhysicsScene, ABallInTheTubeWithXAndZFrozenDropsStraightDown) {
    // The game's release: frozen on x and z, dropped at 2 m/s from above the tube.
    SceneObject& tube = Object("Tube", Vec3(0.0f));
    tube.AddComponent(std::make_unique<TubeCollider>());
    SceneObject& ball = Ball("Ball", Vec3(0.01f, 5.0f, -0.02f), 0.45f, [](Rigidbody& body) {
        body.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
        body.velocity = Vec3(0.0f, -2.0f, 0.0f);
    });
    Run(3.0f);
    EXPECT_NEAR(PositionOf(ball).y, 0.45f, 0.03f);
    EXPECT_FLOAT_EQ(PositionOf(ball).x, 0.01f);
    EXPECT_FLOAT_EQ(PositionOf(ball).z, -0.02f);
}

}  // namespace
}  // namespace platform::testing
