// Kinematic bodies follow their transforms (parents included) and push dynamic ones; dynamic
// bodies belong to the simulation; switching between the two keeps the pose.
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"
#include "platform/tween/tweens.h"

namespace platform::testing {
namespace {

// Handed to Ball as the body's setup, for balls that have to be kinematic from the start.
void MakeKinematic(Rigidbody& body) { body.SetKinematic(true); }

TEST_F(PhysicsScene, KinematicPlatformCarriesABallWhenItsParentRises) {
    SceneObject& lift = Object("Lift", Vec3(0.0f));
    SceneObject& platform = Object("Platform", Vec3(0.0f, 1.0f, 0.0f), &lift);
    auto deck = std::make_unique<BoxCollider>();
    deck->size = Vec3(4.0f, 0.2f, 4.0f);
    platform.AddComponent(std::move(deck));
    auto kinematic = std::make_unique<Rigidbody>();
    kinematic->SetKinematic(true);
    platform.AddComponent(std::move(kinematic));
    SceneObject& ball = Ball("Ball", Vec3(0.0f, 1.6f, 0.0f));
    Run(1.0f);
    // The deck's top is at 1 + 0.1 = 1.1, so a ball of radius 0.5 rests with its centre at 1.6.
    ASSERT_NEAR(PositionOf(ball).y, 1.6f, 0.03f);

    // Only the parent moves: 3 m up over 1.5 s.
    for (int frame = 1; frame <= 90; ++frame) {
        // Computed from the frame number instead of added up, so the lift ends at exactly 3 and
        // the platform at 4.
        lift.GetTransform().SetPosition(Vec3(0.0f, 3.0f * float(frame) / 90.0f, 0.0f));
        runtime.Frame(cFrame);
    }
    // The lift stops dead from 2 m/s. A ball still rising at that speed would hop about 0.2 m and
    // be back on the deck after some 0.41 s, so it gets half a second to land.
    Run(0.5f);
    EXPECT_NEAR(PositionOf(platform).y, 4.0f, 1e-5f);
    EXPECT_NEAR(PositionOf(ball).y, 4.6f, 0.05f);
}

TEST_F(PhysicsScene, RayMeetsAKinematicBodyWhereItsParentPutItThisFrame) {
    SceneObject& holder = Object("Holder", Vec3(0.0f));
    Ball("Kinematic", Vec3(0.0f, 0.0f, 5.0f), 0.5f, MakeKinematic, "Ball", &holder);
    Run(0.1f);
    holder.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    // No step has run since the move.
    auto hit = Physics::Raycast(runtime, Vec3(3.0f, 0.0f, 0.0f), VecForward, "Ball");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object->GetName(), "Kinematic");
    // The sphere's centre is 5 m ahead and its radius 0.5, so the ray enters at 4.5. The query
    // itself has to take in the parent's move, and the ray through the old place must find nothing
    // left there.
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(runtime, Vec3(0.0f), VecForward, "Ball"));
}

TEST_F(PhysicsScene, KinematicSphereMovedByATweenPushesADynamicOneAside) {
    Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f));
    // Set 0.1 off the pusher's line on z, so the blow has a sideways part and the ball can slip
    // out of the path.
    SceneObject& resting = Ball("Resting", Vec3(0.0f, 0.5f, 0.1f));
    SceneObject& pusher = Ball("Pusher", Vec3(-4.0f, 0.5f, 0.0f), 0.5f, MakeKinematic);
    Run(1.0f);
    ASSERT_NEAR(PositionOf(resting).x, 0.0f, 1e-3f);

    // InQuint is slow at first and fast at the end: when the balls meet, about 3 of the 8 metres
    // are done and the pusher moves at roughly 12 m/s, or 0.2 m a frame. A body merely placed at
    // each new pose could sink deep into the other ball at that speed.
    MoveTo(pusher, {.position = Vec3(4.0f, 0.5f, 0.0f), .time = 1.5f, .easetype = Ease::InQuint});
    float closest = 10.0f;
    // Two seconds of frames, longer than the tween's 1.5 s, so the pusher has stopped on its end
    // before the checks.
    for (int frame = 0; frame < 120; ++frame) {
        runtime.Frame(cFrame);
        closest = std::min(closest, glm::distance(PositionOf(pusher), PositionOf(resting)));
    }
    EXPECT_EQ(PositionOf(pusher), Vec3(4.0f, 0.5f, 0.0f));
    // It was shoved out of the way, never run through.
    EXPECT_GT(glm::distance(PositionOf(resting), Vec3(0.0f, 0.5f, 0.1f)), 1.0f);
    // Two radii of 0.5 touch at a distance of 1, so this allows at most 0.1 of overlap, measured
    // after every frame.
    EXPECT_GT(closest, 0.9f);
}

TEST_F(PhysicsScene, StaticColliderFollowsItsMovedParent) {
    SceneObject& stand = Object("Stand", Vec3(0.0f));
    // Has a collider but no Rigidbody, so nothing except its parent's transform can move it.
    SceneObject& floor = Object("Floor", Vec3(0.0f, -0.5f, 0.0f), &stand);
    auto box = std::make_unique<BoxCollider>();
    box->size = Vec3(4.0f, 1.0f, 4.0f);
    floor.AddComponent(std::move(box));
    Run(0.5f);

    stand.GetTransform().SetPosition(Vec3(10.0f, 1.0f, 0.0f));
    SceneObject& overOld = Ball("OverOld", Vec3(0.0f, 3.0f, 0.0f));
    SceneObject& overNew = Ball("OverNew", Vec3(10.0f, 3.0f, 0.0f));
    Run(2.0f);
    // With nothing under it the ball falls about 19.6 m in two seconds. Had the old shape stayed
    // behind, it would have stopped there.
    EXPECT_LT(PositionOf(overOld).y, -5.0f);
    // The floor's centre is now at y = 0.5 and its top at 1, which puts a ball of radius 0.5 at
    // 1.5.
    EXPECT_NEAR(PositionOf(overNew).y, 1.5f, 0.03f);
}

TEST_F(PhysicsScene, ScaledObjectsGetScaledShapes) {
    // The box is 1 m across, scaled to 8 × 0.5 × 8 by its parent and itself.
    SceneObject& holder = Object("Holder", Vec3(0.0f));
    holder.GetTransform().SetLocalScale(Vec3(2.0f, 1.0f, 2.0f));
    SceneObject& floor = Object("Floor", Vec3(0.0f, -0.25f, 0.0f), &holder);
    floor.GetTransform().SetLocalScale(Vec3(4.0f, 0.5f, 4.0f));
    floor.AddComponent(std::make_unique<BoxCollider>());
    // At x = 3.5 the ball lands only if the parent's scale counts too: the floor's own scale
    // reaches 2 m from the centre, both together reach 4.
    SceneObject& ball = Ball("Ball", Vec3(3.5f, 2.0f, 0.0f), 0.5f);
    ball.GetTransform().SetLocalScale(Vec3(0.5f));
    Run(2.0f);
    // Radius 0.5 scaled by 0.5 gives 0.25, resting on a floor whose top is at -0.25 + 0.25 = 0.
    EXPECT_NEAR(PositionOf(ball).y, 0.25f, 0.03f);
    EXPECT_NEAR(PositionOf(ball).x, 3.5f, 1e-3f);

    // Grown at run time: the shape follows.
    floor.GetTransform().SetLocalScale(Vec3(4.0f, 1.5f, 4.0f));
    floor.GetTransform().SetLocalPosition(Vec3(0.0f, -0.75f, 0.0f));
    auto hit = Physics::Raycast(runtime, Vec3(0.0f, 5.0f, 0.0f), -VecUp, "Default");
    ASSERT_TRUE(hit);
    // The top stays at -0.75 + 0.75 = 0, so the ray travels 5 m. Following only the new scale
    // would give 4.5, and only the new position 5.5. The next two rays bracket the edge at x = 4.
    EXPECT_NEAR(hit->Distance, 5.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(runtime, Vec3(4.1f, 5.0f, 0.0f), -VecUp, "Default"));
    EXPECT_TRUE(Physics::Raycast(runtime, Vec3(3.9f, 5.0f, 0.0f), -VecUp, "Default"));
}

TEST_F(PhysicsScene, DynamicBodyIgnoresItsParentsMoveButFollowsATeleport) {
    Box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f));
    SceneObject& holder = Object("Holder", Vec3(0.0f));
    SceneObject& ball = Ball("Ball", Vec3(1.0f, 0.5f, 0.0f), 0.5f, [](Rigidbody&) {}, "Ball", &holder);
    Run(1.0f);

    holder.GetTransform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    Run(0.5f);
    // The ball's world position stays put although its parent moved 5 m, because the simulation
    // owns the pose of a dynamic body.
    EXPECT_NEAR(PositionOf(ball).x, 1.0f, 1e-3f);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.02f);

    // Setting the ball's own pose moves the body; it falls from there.
    ball.GetTransform().SetPosition(Vec3(-3.0f, 4.0f, 0.0f));
    runtime.Frame(cFrame);
    EXPECT_NEAR(PositionOf(ball).x, -3.0f, 1e-3f);
    // One step of falling costs only a few millimetres, so the body must really have started from
    // 4 and not been put back on the floor.
    EXPECT_GT(PositionOf(ball).y, 3.9f);
    Run(2.0f);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.02f);
    EXPECT_NEAR(PositionOf(ball).x, -3.0f, 1e-3f);
}

TEST_F(PhysicsScene, KinematicBodyHangsInTheAirAndKeepsItsPoseWhenSwitched) {
    SceneObject& ball = Ball("Ball", Vec3(0.0f, 3.0f, 0.0f));
    Rigidbody& body = BodyOf(ball);
    Run(0.5f);
    Vec3 falling = PositionOf(ball);
    // Half a second of free fall covers about 1.23 m and reaches 4.9 m/s, so the switch below
    // happens to a body in full motion.
    ASSERT_LT(falling.y, 2.0f);
    ASSERT_LT(body.Velocity().y, -4.0f);

    body.SetKinematic(true);
    EXPECT_EQ(body.Velocity(), Vec3(0.0f));
    Run(1.0f);
    // Exact, since a kinematic body takes no gravity and nothing moves its transform.
    EXPECT_EQ(PositionOf(ball), falling);

    // Moved while kinematic (as a tween does), then released: it starts from where it was put.
    ball.GetTransform().SetPosition(Vec3(2.0f, 6.0f, 0.0f));
    body.SetKinematic(false);
    runtime.Frame(cFrame);
    EXPECT_NEAR(PositionOf(ball).x, 2.0f, 1e-4f);
    EXPECT_NEAR(PositionOf(ball).y, 6.0f, 0.01f);
    // Strictly below the start: gravity has to act from the first frame after the release.
    EXPECT_LT(PositionOf(ball).y, 6.0f);
}

TEST_F(PhysicsScene, DeactivatedBodyStopsAndResumesWithItsVelocity) {
    world->SetGravity(Vec3(0.0f));
    SceneObject& ball = Ball("Ball", Vec3(0.0f));
    BodyOf(ball).SetVelocity(Vec3(2.0f, 0.0f, 0.0f));
    Run(0.5f);
    ball.SetActive(false);
    Run(0.5f);
    EXPECT_NEAR(PositionOf(ball).x, 1.0f, 1e-3f);
    // The ball has the only body in this scene, so zero means that deactivating took it out of the
    // world instead of just pausing it.
    EXPECT_EQ(world->BodyCount(), 0u);
    ball.SetActive(true);
    Run(0.5f);
    // At 2 m/s it covers 1 m in each active half second and nothing in between, so the velocity
    // has to outlive the body's removal.
    EXPECT_NEAR(PositionOf(ball).x, 2.0f, 1e-3f);
}

// The two orders in which a held ball can be let go: velocity set before it turns dynamic, or
// after.
struct ReleaseCase {
    const char* Name;
    bool VelocityBeforeSwitch;
};
// Found by googletest through the argument's namespace, so failures show the case's name instead
// of the struct's raw bytes.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.Name; }


class Release : public PhysicsScene, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Release, LaunchesWithTheSetVelocityWhicheverOrder) {
    world->SetGravity(Vec3(0.0f));
    SceneObject& ball = Ball("Ball", Vec3(0.0f, 2.0f, 0.0f), 0.5f, MakeKinematic);
    Rigidbody& body = BodyOf(ball);
    Run(0.5f);
    ASSERT_EQ(PositionOf(ball), Vec3(0.0f, 2.0f, 0.0f));

    const Vec3 launch(1.0f, 8.0f, -2.0f);
    if (GetParam().VelocityBeforeSwitch) {
        body.SetVelocity(launch);
        EXPECT_EQ(body.Velocity(), launch);  // kept for when it turns dynamic
        Run(0.5f);
        // The stored velocity must not move the ball while it is still kinematic.
        ASSERT_EQ(PositionOf(ball), Vec3(0.0f, 2.0f, 0.0f));
        body.SetKinematic(false);
    } else {
        body.SetKinematic(false);
        body.SetVelocity(launch);
    }
    Run(0.5f);
    EXPECT_EQ(body.Velocity(), launch);
    Vec3 p = PositionOf(ball);
    EXPECT_NEAR(p.x, 0.5f, 1e-3f);
    // Without gravity, half a second at (1, 8, -2) adds (0.5, 4, -1) to the start at (0, 2, 0).
    EXPECT_NEAR(p.y, 6.0f, 1e-3f);
    EXPECT_NEAR(p.z, -1.0f, 1e-3f);
}

// The names become part of the test names, so they have to be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Release,
                         ::testing::Values(ReleaseCase{"VelocityAfterSwitch", false}, ReleaseCase{"VelocityBeforeSwitch", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace platform::testing
