// Ray casts: the nearest enabled collider on the named layer, of unlimited length.
#include <gtest/gtest.h>

#include <optional>

#include "platform/physics/physics_fixture.h"

namespace platform::testing {
namespace {

// Along +z from the origin: a tube-layer box at 2, a disabled ball-layer box at 3, ball-layer
// boxes at 4 and 6, and a far one at 5000 on its own layer.
class RayLine : public PhysicsScene {
protected:
    RayLine() {
        Box("TubeBox", Vec3(0.0f, 0.0f, 2.0f), Vec3(1.0f), "Tube");
        SceneObject& off = Box("DisabledBall", Vec3(0.0f, 0.0f, 3.0f), Vec3(1.0f), "Ball");
        off.GetComponent<BoxCollider>()->SetEnabled(false);
        Box("NearBall", Vec3(0.0f, 0.0f, 4.0f), Vec3(1.0f), "Ball");
        Box("FarBall", Vec3(0.0f, 0.0f, 6.0f), Vec3(1.0f), "Ball");
        Box("Horizon", Vec3(0.0f, 0.0f, 5000.0f), Vec3(1.0f), "Far");
    }
};

struct RayCase {
    const char* Layer;
    Vec3 Direction;
    const char* Expected;  // nullptr: no hit
    float Distance;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << "layer \"" << c.Layer << "\""; }


class RayAlongTheLine : public RayLine, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayAlongTheLine, MeetsTheNearestColliderOfItsLayer) {
    const RayCase& c = GetParam();
    std::optional<RaycastHit> hit = Physics::Raycast(runtime, Vec3(0.0f), c.Direction, c.Layer);
    if (!c.Expected) {
        EXPECT_FALSE(hit) << hit->Object->GetName();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object->GetName(), c.Expected);
    EXPECT_NEAR(hit->Distance, c.Distance, 1e-2f);
    EXPECT_NEAR(hit->Point.z, c.Distance, 1e-2f);
    EXPECT_NEAR(hit->Normal.z, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayAlongTheLine,
    ::testing::Values(RayCase{"Ball", VecForward, "NearBall", 3.5f},     // past the tube box and the disabled one
                      RayCase{"Tube", VecForward, "TubeBox", 1.5f},
                      RayCase{"", VecForward, "TubeBox", 1.5f},          // any layer
                      RayCase{"Far", VecForward, "Horizon", 4999.5f},    // unlimited length
                      RayCase{"Default", VecForward, nullptr, 0.0f},
                      RayCase{"Nothing", VecForward, nullptr, 0.0f},
                      RayCase{"Ball", -VecForward, nullptr, 0.0f},       // behind the origin
                      RayCase{"Ball", Vec3(0.0f), nullptr, 0.0f}),       // no direction at all
    [](const auto& info) {
        std::string layer = info.param.Layer[0] ? info.param.Layer : "Any";
        return layer + "_" + std::to_string(info.index);
    });

TEST_F(RayLine, ReenabledColliderIsHitAgain) {
    SceneObject& off = *GetScene().Find("DisabledBall");
    off.GetComponent<BoxCollider>()->SetEnabled(true);
    auto hit = Physics::Raycast(runtime, Vec3(0.0f), VecForward, "Ball");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object->GetName(), "DisabledBall");
}

TEST_F(RayLine, DestroyedObjectIsNotHitAndItsBodyLeavesTheWorld) {
    const size_t before = world->BodyCount();
    GetScene().Destroy(*GetScene().Find("NearBall"));
    // Marked but not yet freed: already not hit.
    auto hit = Physics::Raycast(runtime, Vec3(0.0f), VecForward, "Ball");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object->GetName(), "FarBall");
    runtime.Frame(cFrame);
    EXPECT_EQ(world->BodyCount(), before - 1);
    hit = Physics::Raycast(runtime, Vec3(0.0f), VecForward, "Ball");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object->GetName(), "FarBall");
}

TEST_F(PhysicsScene, EachColliderOfOneObjectKeepsItsOwnLayer) {
    // One object, two boxes: the near one on "Tube", the far one on "Ball".
    SceneObject& both = Object("Both", Vec3(0.0f, 0.0f, 5.0f));
    auto near = std::make_unique<BoxCollider>();
    near->center = Vec3(0.0f, 0.0f, -1.0f);
    near->layer = "Tube";
    both.AddComponent(std::move(near));
    auto far = std::make_unique<BoxCollider>();
    far->center = Vec3(0.0f, 0.0f, 1.0f);
    far->layer = "Ball";
    both.AddComponent(std::move(far));

    auto tube = Physics::Raycast(runtime, Vec3(0.0f), VecForward, "Tube");
    auto ball = Physics::Raycast(runtime, Vec3(0.0f), VecForward, "Ball");
    ASSERT_TRUE(tube);
    ASSERT_TRUE(ball);
    EXPECT_NEAR(tube->Distance, 3.5f, 1e-2f);
    EXPECT_NEAR(ball->Distance, 5.5f, 1e-2f);
    EXPECT_EQ(ball->Object.Get(), &both);
    EXPECT_EQ(ball->HitCollider->layer, "Ball");
    EXPECT_EQ(world->BodyCount(), 1u);
}

TEST_F(PhysicsScene, InactiveObjectIsNotHitUntilActiveAgain) {
    SceneObject& box = Box("Box", Vec3(0.0f, 0.0f, 3.0f), Vec3(1.0f), "Ball");
    box.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(runtime, Vec3(0.0f), VecForward, "Ball"));
    EXPECT_EQ(world->BodyCount(), 0u);
    box.SetActive(true);
    EXPECT_TRUE(Physics::Raycast(runtime, Vec3(0.0f), VecForward, "Ball"));
    EXPECT_EQ(world->BodyCount(), 1u);
}

TEST_F(PhysicsScene, RayMeetsTheTubeFromAbove) {
    SceneObject& tube = Object("Tube", Vec3(0.0f, 0.0f, 0.0f));
    auto shape = std::make_unique<TubeCollider>();
    shape->layer = "Tube";
    tube.AddComponent(std::move(shape));
    // Down the middle: the bottom's top face at y = 0.
    auto middle = Physics::Raycast(runtime, Vec3(0.0f, 10.0f, 0.0f), -VecUp, "Tube");
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->Distance, 10.0f, 1e-2f);
    // Onto the rim of the wall: its top at y = 2.
    auto rim = Physics::Raycast(runtime, Vec3(0.55f, 10.0f, 0.0f), -VecUp, "Tube");
    ASSERT_TRUE(rim);
    EXPECT_NEAR(rim->Distance, 8.0f, 1e-2f);
}

}  // namespace
}  // namespace platform::testing
