// The tube as the game uses it: balls lifted kinematically under the tube, released with x and z
// frozen to stack inside it, the full tube shaken, and the top ball popped out through its wall.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/physics_fixture.h"
#include "platform/tween/tweens.h"

namespace platform::testing {
namespace {

class TubeFlow : public PhysicsScene {
protected:
    TubeFlow() {
        Box("Board", Vec3(0.0f, -0.5f, 0.0f), Vec3(30.0f, 1.0f, 30.0f), "Board");
        tube = &Object("Tube", Vec3(0.0f, 0.0f, 4.0f));
        auto shape = std::make_unique<TubeCollider>();
        shape->innerRadius = 0.56f;
        shape->height = 3.5f;
        shape->layer = "Tube";
        tube->AddComponent(std::move(shape));
        for (int i = 0; i < 3; ++i) balls.push_back(&Ball("Ball" + std::to_string(i), Vec3(-3.0f + 3.0f * float(i), 0.5f, -3.0f)));
        Run(1.0f);
    }

    // Freeze x and z, parent to the tube, lift kinematically over 0.5 s, then release downwards
    // and let it settle (a lift that sweeps through the previous ball while it still drops at the
    // lift point would throw that ball up its free axis).
    void Push(SceneObject& ball) {
        Rigidbody& body = BodyOf(ball);
        body.SetConstraints(10);
        ball.GetTransform().SetParent(&tube->GetTransform());
        body.SetKinematic(true);
        MoveTo(ball, PositionOf(*tube) + Vec3(0.0f, 6.0f, 0.0f), 0.5f);
        Run(0.5f);
        body.SetKinematic(false);
        body.SetVelocity(Vec3(0.0f, -2.0f, 0.0f));
        Run(1.0f);
    }

    void ExpectStacked(float tolerance) {
        for (size_t i = 0; i < balls.size(); ++i) {
            Vec3 p = PositionOf(*balls[i]);
            EXPECT_NEAR(p.x, 0.0f, tolerance) << i;
            EXPECT_NEAR(p.z, 4.0f, tolerance) << i;
            EXPECT_NEAR(p.y, 0.5f + float(i), 0.05f) << i;
        }
    }

    SceneObject* tube = nullptr;
    std::vector<SceneObject*> balls;
};

TEST_F(TubeFlow, PushedBallsStackInPushOrder) {
    for (SceneObject* ball : balls) Push(*ball);
    Run(2.0f);
    ExpectStacked(1e-4f);
    // A ray down the tube meets the top ball first.
    auto hit = Physics::Raycast(runtime, Vec3(0.0f, 20.0f, 4.0f), -VecUp, "Ball");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object.Get(), balls.back());
}

TEST_F(TubeFlow, ShakingTheFullTubeLeavesItsBallsStacked) {
    for (SceneObject* ball : balls) Push(*ball);
    Run(2.0f);
    ShakePosition(*tube, Vec3(0.25f, 0.0f, 0.0f), 0.5f);
    Run(2.0f);
    EXPECT_EQ(PositionOf(*tube), Vec3(0.0f, 0.0f, 4.0f));
    ExpectStacked(1e-4f);
}

TEST_F(TubeFlow, PoppedTopBallLeavesAndTheOthersStay) {
    for (SceneObject* ball : balls) Push(*ball);
    Run(2.0f);

    SceneObject& top = *balls.back();
    Rigidbody& body = BodyOf(top);
    body.SetConstraints(0);
    top.GetTransform().SetParent(nullptr);
    top.GetComponent<SphereCollider>()->SetEnabled(false);
    while (PositionOf(top).y < 4.0f) {
        body.SetVelocity(Vec3(0.0f, 8.0f, 0.0f));
        runtime.Frame(cFrame);
    }
    body.SetVelocity(Vec3(0.0f, 8.0f, 0.0f) + 8.0f * glm::normalize(Vec3(-6.0f, 0.5f, -3.0f) - PositionOf(top)));
    while (glm::length(Vec2(PositionOf(top).x, PositionOf(top).z - 4.0f)) < 6.0f) runtime.Frame(cFrame);
    top.GetComponent<SphereCollider>()->SetEnabled(true);
    Run(3.0f);

    EXPECT_NEAR(PositionOf(top).y, 0.5f, 0.05f);
    EXPECT_GT(glm::length(Vec2(PositionOf(top).x, PositionOf(top).z - 4.0f)), 3.0f);
    balls.pop_back();
    ExpectStacked(1e-4f);
}

}  // namespace
}  // namespace platform::testing
