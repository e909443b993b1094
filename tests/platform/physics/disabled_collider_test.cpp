// A disabled collider touches nothing and is never hit, while its body keeps moving under gravity
// and the velocity it is given: the pop of a ball out of the tube.
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace platform::testing {
namespace {

TEST_F(PhysicsScene, BallWithItsColliderOffFallsThroughTheBoardUnderGravity) {
    Box("Board", Vec3(0.0f, -0.05f, 0.0f), Vec3(10.0f, 0.1f, 10.0f));
    SceneObject& ball = Ball("Ball", Vec3(0.0f, 2.0f, 0.0f));
    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(runtime, Vec3(0.0f, 2.0f, -5.0f), VecForward, "Ball"));

    Run(1.0f);
    // Free fall: 2 - g t² / 2 = -2.9 after one second (a step's worth of slack).
    EXPECT_NEAR(PositionOf(ball).y, 2.0f - 0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(BodyOf(ball).Velocity().y, -9.81f, 0.01f);
}

TEST_F(PhysicsScene, OtherBallsPassThroughABallWithItsColliderOff) {
    Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    SceneObject& ghost = Ball("Ghost", Vec3(0.0f, 0.5f, 0.0f));
    ghost.GetComponent<SphereCollider>()->SetEnabled(false);
    ghost.GetComponent<Rigidbody>()->SetKinematic(true);  // held where it is
    SceneObject& dropped = Ball("Dropped", Vec3(0.0f, 3.0f, 0.0f));
    Run(2.0f);
    EXPECT_NEAR(PositionOf(dropped).y, 0.5f, 0.03f);
}

TEST_F(PhysicsScene, PoppedBallRisesThroughTheTubeAndLandsOnceItsColliderIsBackOn) {
    Box("Board", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f));
    SceneObject& tube = Object("Tube", Vec3(0.0f, 0.0f, 0.0f));
    tube.AddComponent(std::make_unique<TubeCollider>());
    SceneObject& ball = Ball("Ball", Vec3(0.0f, 0.5f, 0.0f), 0.45f, [](Rigidbody& body) { body.constraints = 10; });
    Run(0.5f);
    ASSERT_NEAR(PositionOf(ball).y, 0.45f, 0.03f);

    Rigidbody& body = BodyOf(ball);
    SphereCollider& collider = *ball.GetComponent<SphereCollider>();
    body.SetConstraints(0);
    collider.SetEnabled(false);
    // Rise at 8 m/s, set every frame, until at height 4.
    while (PositionOf(ball).y < 4.0f) {
        body.SetVelocity(Vec3(0.0f, 8.0f, 0.0f));
        runtime.Frame(cFrame);
    }
    // Launch sideways, through where the tube wall is; not hit by rays meanwhile.
    body.SetVelocity(Vec3(6.0f, 8.0f, 0.0f));
    while (std::abs(PositionOf(ball).x) < 6.0f) {
        EXPECT_FALSE(Physics::Raycast(runtime, Vec3(PositionOf(ball).x, 20.0f, 0.0f), -VecUp, "Ball"));
        runtime.Frame(cFrame);
    }
    collider.SetEnabled(true);
    Run(1.5f);
    EXPECT_NEAR(PositionOf(ball).y, 0.45f, 0.03f);
    EXPECT_TRUE(Physics::Raycast(runtime, PositionOf(ball) + Vec3(0.0f, 5.0f, 0.0f), -VecUp, "Ball"));
}

}  // namespace
}  // namespace platform::testing
