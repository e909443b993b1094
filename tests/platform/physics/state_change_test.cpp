// Turning a body kinematic or dynamic and a collider off or on takes effect at the next step:
// a released ball falls and lands, a ball resting (even asleep) on a collider that goes off falls,
// and the flags themselves can only be changed through the setters that keep the simulation in
// step.
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace platform::testing {
namespace {

template <class T>
concept KinematicFlagWritable = requires(T& body) { body.isKinematic = true; };
template <class T>
concept EnabledFlagWritable = requires(T& collider) { collider.enabled = false; };
static_assert(!KinematicFlagWritable<Rigidbody>, "the kinematic flag changes only through SetKinematic");
static_assert(!EnabledFlagWritable<SphereCollider>, "a collider turns on and off only through SetEnabled");

enum class Hold { FromTheStart, WhileFalling, WithItsColliderOff };

struct ReleaseCase {
    const char* Name;
    Hold How;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.Name; }

class ReleasedBall : public PhysicsScene, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleasedBall, FallsUnderGravityAndLandsOnTheFloor) {
    const Hold how = GetParam().How;
    Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    SceneObject& ball = Ball("Ball", Vec3(0.0f, 3.0f, 0.0f), 0.5f,
                             [&](Rigidbody& body) { body.SetKinematic(how == Hold::FromTheStart); });
    Rigidbody& body = BodyOf(ball);
    SphereCollider& collider = *ball.GetComponent<SphereCollider>();
    if (how != Hold::FromTheStart) {
        Run(0.2f);
        ASSERT_LT(PositionOf(ball).y, 2.9f);
        // As a push does: both in one go.
        body.SetKinematic(true);
        if (how == Hold::WithItsColliderOff) collider.SetEnabled(false);
    }
    const Vec3 held = PositionOf(ball);
    Run(0.5f);
    ASSERT_EQ(PositionOf(ball), held);

    if (how == Hold::WithItsColliderOff) collider.SetEnabled(true);
    body.SetKinematic(false);
    Run(0.3f);
    EXPECT_LT(PositionOf(ball).y, held.y - 0.3f);
    Run(2.0f);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.03f);
    EXPECT_TRUE(Physics::Raycast(runtime, PositionOf(ball) + Vec3(0.0f, 5.0f, 0.0f), -VecUp, "Ball"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReleasedBall,
                         ::testing::Values(ReleaseCase{"KinematicFromTheStart", Hold::FromTheStart},
                                           ReleaseCase{"MadeKinematicWhileFalling", Hold::WhileFalling},
                                           ReleaseCase{"HeldWithItsColliderOff", Hold::WithItsColliderOff}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct SupportCase {
    const char* Name;
    bool Kinematic;
};
void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.Name; }

class RestingBall : public PhysicsScene, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(RestingBall, FallsWhenTheColliderItRestsOnGoesOff) {
    Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    SceneObject& shelf = Box("Shelf", Vec3(0.0f, 1.9f, 0.0f), Vec3(3.0f, 0.2f, 3.0f));
    if (GetParam().Kinematic) {
        auto body = std::make_unique<Rigidbody>();
        body->SetKinematic(true);
        shelf.AddComponent(std::move(body));
    }
    SceneObject& ball = Ball("Ball", Vec3(0.0f, 2.5f, 0.0f));
    Run(3.0f);
    ASSERT_NEAR(PositionOf(ball).y, 2.5f, 0.03f);
    // Bullet keeps whatever touches a kinematic body awake; on a static one the ball sleeps.
    ASSERT_EQ(BodyOf(ball).IsSleeping(), !GetParam().Kinematic);

    shelf.GetComponent<BoxCollider>()->SetEnabled(false);
    Run(2.0f);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.03f);

    // Back on, it holds what is dropped onto it.
    shelf.GetComponent<BoxCollider>()->SetEnabled(true);
    SceneObject& dropped = Ball("Dropped", Vec3(1.0f, 4.0f, 0.0f));
    Run(2.0f);
    EXPECT_NEAR(PositionOf(dropped).y, 2.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestingBall,
                         ::testing::Values(SupportCase{"StaticShelf", false}, SupportCase{"KinematicShelf", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace platform::testing
