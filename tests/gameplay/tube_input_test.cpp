// Touches on the board and the tube: pushes, the judgement timer, shakes, pops and the pop flight.
#include "gameplay/game_scene_fixture.h"
#include "platform/tween/tweens.h"

namespace gameplaytest {
namespace {

constexpr double Step = 1.5 / 60.0;  // game seconds per frame

// Frames until the counter passes `from`; the game time of that frame, or -1.
double TimeWhenPasses(GameScene& game, const int64_t& counter, int64_t from, double maxSeconds = 10.0) {
    return game.RunUntil([&] { return counter > from; }, maxSeconds) ? game.Now() : -1.0;
}

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

TEST(Push, ThreePushesOneSecondApartGiveOneJudgementOneAndAHalfSecondsAfterTheThird) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    std::vector<const Ball*> used;
    double lastPush = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) game.RunFor(1.0 - 2 * Step);  // a tap takes two frames
        Ball* ball = game.FreeBall(-1, used);
        ASSERT_NE(ball, nullptr);
        lastPush = game.Tap(*ball);
        used.push_back(ball);
        ASSERT_EQ(c.CurrentBallsInTube.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(c.CurrentBallsInTube.back().Get(), ball) << "a pushed ball becomes the top ball";
        EXPECT_EQ(c.Activity.Judgements, 0);
    }
    const double judged = TimeWhenPasses(game, c.Activity.Judgements, 0);
    EXPECT_GE(judged, lastPush + 1.5 - 1e-4);
    EXPECT_LT(judged, lastPush + 1.5 + Step);
    EXPECT_FALSE(c.IsJudgementPending());
    game.RunFor(3.0);
    EXPECT_EQ(c.Activity.Judgements, 1);
}

TEST(Push, LiftsTheBallSixAboveTheTubeTurnsItAndDropsItInAfterHalfASecond) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    Ball* ball = game.FreeBall();
    ASSERT_NE(ball, nullptr);
    const Vec3 start = ball->GetTransform().GetPosition();
    const Vec3 tube = game.Find("/Tube").GetTransform().GetPosition();
    game.Tap(*ball);

    EXPECT_TRUE(ball->RigidbodyRef->IsKinematic());
    EXPECT_EQ(ball->RigidbodyRef->Constraints(), 10);
    EXPECT_EQ(ball->GetTransform().GetParent(), &game.Find("/Tube").GetTransform());
    // Until the release the ball stays under the lift tween: at its end it is at the lift point.
    game.RunUntil([&] { return !ball->RigidbodyRef->IsKinematic(); }, 1.0);
    EXPECT_LT(glm::distance(ball->GetTransform().GetPosition(), tube + Vec3(0, 6, 0)), 0.05f);
    EXPECT_NEAR(ball->GetTransform().GetEulerAngles().x, 90.0f, 0.5f);
    game.RunFor(2.0);
    const Vec3 rest = ball->GetTransform().GetPosition();
    EXPECT_LT(glm::distance(Flat(rest), Flat(tube)), 0.01f) << "x and z stay frozen at the lift point";
    EXPECT_LT(rest.y, tube.y + 1.0f) << "the first ball rests at the bottom of the tube";
    EXPECT_GT(glm::distance(Flat(start), Flat(rest)), 3.0f);
    (void)c;
}

TEST(Push, AFullTubeShakesAndLeavesTheListTheTimerAndTheBallAlone) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    std::vector<const Ball*> used;
    for (int i = 0; i < 3; ++i) {
        Ball* ball = game.FreeBall(-1, used);
        ASSERT_NE(ball, nullptr);
        game.Tap(*ball);
        used.push_back(ball);
    }
    const std::vector<platform::Ref<Ball>> tube = c.CurrentBallsInTube;
    const platform::RoutineHandle timer = c.OnPushBallAniFinishCoroutine;
    Ball* fourth = game.FreeBall(-1, used);
    ASSERT_NE(fourth, nullptr);
    const Vec3 at = fourth->GetTransform().GetPosition();
    const Vec3 tubeHome = game.Find("/Tube").GetTransform().GetPosition();

    game.Tap(*fourth);
    EXPECT_EQ(c.Activity.Shakes, 1);
    EXPECT_EQ(c.CurrentBallsInTube, tube);
    EXPECT_EQ(c.OnPushBallAniFinishCoroutine, timer);
    EXPECT_EQ(c.Activity.Pushes, 3);
    EXPECT_FALSE(fourth->RigidbodyRef->IsKinematic());
    EXPECT_EQ(fourth->GetTransform().GetParent(), nullptr);
    EXPECT_LT(glm::distance(fourth->GetTransform().GetPosition(), at), 0.05f);
    // The shake displaces the tube along x only and ends where it started.
    game.Frame();
    const Vec3 shaken = game.Find("/Tube").GetTransform().GetPosition();
    EXPECT_LE(std::abs(shaken.x - tubeHome.x), 0.25f + 1e-4f);
    EXPECT_FLOAT_EQ(shaken.y, tubeHome.y);
    game.RunFor(0.55);
    EXPECT_LT(glm::distance(game.Find("/Tube").GetTransform().GetPosition(), tubeHome), 1e-5f);
}

// The ray to a ball resting in the tube goes on through the tube's wall: no push, no shake, but
// the tube cast pops the top ball.
TEST(Push, ABallAlreadyInTheTubeIsNotPushedAgainWhileTheTubeCastStillPops) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    Ball* bottom = game.FreeBall();
    ASSERT_NE(bottom, nullptr);
    game.Tap(*bottom);
    Ball* top = game.FreeBall(-1, {bottom});
    ASSERT_NE(top, nullptr);
    game.Tap(*top);
    game.RunFor(1.2);
    ASSERT_TRUE(game.IsReachable(*bottom));

    game.Tap(*bottom);
    EXPECT_EQ(c.Activity.Pushes, 2);
    EXPECT_EQ(c.Activity.Shakes, 0);
    EXPECT_EQ(c.Activity.Pops, 1);
    EXPECT_EQ(c.Activity.LastPopped.Get(), top);
    ASSERT_EQ(c.CurrentBallsInTube.size(), 1u);
    EXPECT_EQ(c.CurrentBallsInTube[0].Get(), bottom);
}

// Pushes in quick succession stack in the tube in push order, bottom first.
TEST(Push, QuickPushesStackInPushOrder) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    std::vector<const Ball*> used;
    for (int i = 0; i < 3; ++i) {
        Ball* ball = game.FreeBall(-1, used);
        ASSERT_NE(ball, nullptr);
        game.Tap(*ball);
        used.push_back(ball);
    }
    game.RunFor(1.45);  // just before the judgement
    ASSERT_EQ(c.CurrentBallsInTube.size(), 3u);
    const float tubeY = game.Find("/Tube").GetTransform().GetPosition().y;
    EXPECT_NEAR(c.CurrentBallsInTube[0]->GetTransform().GetPosition().y, tubeY + 0.5f, 0.1f);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_GT(c.CurrentBallsInTube[i]->GetTransform().GetPosition().y,
                  c.CurrentBallsInTube[i - 1]->GetTransform().GetPosition().y + 0.9f)
            << "ball " << i;
    }
}

TEST(Pop, ATapOnTheTubePopsTheTopBallWhichFliesOutAndLandsAsAFreeBall) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    Ball* bottom = game.FreeBall();
    ASSERT_NE(bottom, nullptr);
    game.Tap(*bottom);
    Ball* top = game.FreeBall(-1, {bottom});
    ASSERT_NE(top, nullptr);
    game.Tap(*top);
    game.RunFor(1.0);  // both released

    game.TapTube();
    ASSERT_EQ(c.CurrentBallsInTube.size(), 1u);
    EXPECT_EQ(c.CurrentBallsInTube[0].Get(), bottom);
    EXPECT_EQ(c.Activity.LastPopped.Get(), top);
    EXPECT_EQ(top->RigidbodyRef->Constraints(), 0);
    EXPECT_EQ(top->GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(top->ColliderRef->IsEnabled());

    // Below height 4 it rises at (0, 8, 0) every frame; its collider comes back 6 from the tube.
    const Vec3 tube = game.Find("/Tube").GetTransform().GetPosition();
    while (top->GetTransform().GetPosition().y < 4.0f && !top->ColliderRef->IsEnabled()) {
        EXPECT_NEAR(top->RigidbodyRef->Velocity().y, 8.0f, 0.5f);
        game.Frame();
    }
    game.RunUntil([&] { return top->ColliderRef->IsEnabled(); }, 5.0);
    ASSERT_TRUE(top->ColliderRef->IsEnabled());
    EXPECT_GE(glm::distance(Flat(top->GetTransform().GetPosition()), Flat(tube)), 6.0f - 0.5f);
    game.RunFor(3.0);
    const Vec3 landed = top->GetTransform().GetPosition();
    EXPECT_NEAR(landed.y, 0.5f, 0.1f);
    EXPECT_LT(std::abs(landed.x), 4.5f);
    EXPECT_LT(std::abs(landed.z), 5.0f);
    EXPECT_EQ(top->TimesRecovered, 0);
    EXPECT_NE(game.FreeBall(top->BallType), nullptr) << "the landed ball can be pushed again";
}

// A ray through a free ball that goes on into the tube: the push comes first, and the pop then
// takes that very ball, before its release has run.
TEST(Pop, OneTapThroughAFreeBallAndTheTubePushesThenPopsThatBall) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    Ball* ball = game.FreeBall();
    ASSERT_NE(ball, nullptr);
    const Vec3 camera = game.Camera().GetTransform().GetPosition();
    const Vec3 tubeMiddle = game.Find("/Tube").GetTransform().GetPosition() + Vec3(0, 1.5f, 0);
    ball->RigidbodyRef->SetKinematic(true);
    ball->GetTransform().SetPosition(camera + (tubeMiddle - camera) * 0.8f);
    game.Frame();

    game.Tap(*ball);
    EXPECT_EQ(c.Activity.Pushes, 1);
    EXPECT_EQ(c.Activity.Pops, 1);
    EXPECT_EQ(c.Activity.LastPushed, c.Activity.LastPopped);
    EXPECT_EQ(c.Activity.LastPopped.Get(), ball);
    EXPECT_TRUE(c.CurrentBallsInTube.empty());
    EXPECT_FALSE(ball->RigidbodyRef->IsKinematic()) << "the pop takes the ball out of the lift";
    EXPECT_FALSE(game.Engine().GetTweens().IsTweening(ball->Object()));

    // The push's release, due 0.5 s later, finds the ball out of the tube and leaves it alone.
    game.RunUntil([&] { return ball->ColliderRef->IsEnabled(); }, 5.0);
    EXPECT_TRUE(ball->ColliderRef->IsEnabled());
    game.RunFor(3.0);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5f, 0.1f);
    EXPECT_EQ(ball->RigidbodyRef->Constraints(), 0);
    // Its judgement finds no full tube and does nothing.
    EXPECT_EQ(c.Activity.Judgements, 1);
    EXPECT_EQ(c.Activity.LastResult, ballorder::JudgementResult::Skipped);
}

TEST(Pop, APopBeforeTheReleaseStopsTheLiftAndTheLaterPushOfThatBallGetsItsOwnRelease) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    Ball* ball = game.FreeBall();
    ASSERT_NE(ball, nullptr);
    game.Tap(*ball);
    game.RunFor(0.15);
    game.TapTube();
    EXPECT_EQ(c.Activity.Pops, 1);
    EXPECT_FALSE(ball->RigidbodyRef->IsKinematic());
    EXPECT_FALSE(game.Engine().GetTweens().IsTweening(ball->Object()));
    ASSERT_TRUE(game.RunUntil([&] { return game.FreeBall(ball->BallType) == ball; }, 8.0));
    game.RunFor(2.0);

    // Pushed again: kinematic for the whole of its own 0.5 s lift, then released.
    const double pushed = game.Tap(*ball);
    ASSERT_EQ(c.CurrentBallsInTube.size(), 1u);
    game.RunUntil([&] { return !ball->RigidbodyRef->IsKinematic(); }, 1.0);
    EXPECT_GE(game.Now(), pushed + 0.5 - 1e-4);
    EXPECT_LT(game.Now(), pushed + 0.5 + Step);
}

TEST(Pop, ATapOnAnEmptyTubeOnlyTriggersTheFinger) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    game.TapTube();
    EXPECT_EQ(c.Activity.Pops, 0);
    EXPECT_EQ(c.Activity.Shakes, 0);
    EXPECT_FALSE(c.FirstTouchDown);
    ASSERT_TRUE(c.ClickFingerAniC);
    ASSERT_NE(c.ClickFingerAniC->CurrentClip(), nullptr);
    EXPECT_EQ(c.ClickFingerAniC->CurrentClip()->Name, "TouchUp");
}

TEST(Finger, FollowsThePointerOnTheScreen) {
    GameScene game({.StoredLevel = 1});
    game.Frame();
    game.Engine().GetInput().PushMouseMove({810.0f, 1440.0f});
    game.Frame();
    // The finger's parent is the full-screen canvas: its centre is (540, 960) on 1080 x 1920.
    const platform::Vec2 at = game.Controller().ClickFingerRectTransform->anchoredPosition;
    EXPECT_NEAR(at.x, 270.0f, 0.5f);
    EXPECT_NEAR(at.y, 480.0f, 0.5f);
}

// The safety net: a ball that has left the board comes back above the landing area.
TEST(Field, ABallThatFallsOffTheBoardIsPutBackAboveTheLandingArea) {
    GameScene game({.StoredLevel = 2});
    game.Settle();
    GameController& c = game.Controller();
    Ball* ball = c.FieldBalls[0].Get();
    ball->GetTransform().SetPosition({12.0f, -6.0f, 0.0f});
    game.Frame();
    game.Frame();
    EXPECT_EQ(ball->TimesRecovered, 1);
    EXPECT_EQ(c.Activity.BallsRecovered, 1);
    const Vec3 back = ball->GetTransform().GetPosition();
    EXPECT_LE(std::abs(back.x), 3.5f * 0.5f + 0.3f);
    EXPECT_LE(std::abs(back.z), 4.0f * 0.5f + 0.3f);
    EXPECT_GT(back.y, 1.0f);
    game.RunFor(3.0);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5f, 0.1f);
    EXPECT_EQ(ball->TimesRecovered, 1);
    EXPECT_TRUE(game.IsReachable(*ball));
}

// A ball lifting into the tube touches nothing, yet a tap meets it: a free ball behind it on the
// same ray is not pushed, and the tube is not shaken.
TEST(Push, ATapOnALiftingBallMeetsItAndLeavesTheBallBehindItAlone) {
    GameScene game({.StoredLevel = 4});
    game.Settle();
    GameController& c = game.Controller();
    Ball* lifting = game.FreeBall();
    ASSERT_NE(lifting, nullptr);
    game.Tap(*lifting);
    game.Frames(12);  // nearly at the lift point and still lifting: the release comes after 20
    ASSERT_TRUE(lifting->RigidbodyRef->IsKinematic());
    ASSERT_FALSE(lifting->ColliderRef->IsEnabled());
    Ball* behind = game.FreeBall(-1, {lifting});
    ASSERT_NE(behind, nullptr);
    const Vec3 camera = game.Camera().GetTransform().GetPosition();
    const Vec3 at = lifting->GetTransform().GetPosition();
    behind->RigidbodyRef->SetKinematic(true);
    behind->GetTransform().SetPosition(camera + (at - camera) * 1.25f);
    game.Frame();
    // Without the lifting ball the ray at its pixel would take the ball behind it.
    auto hit = platform::Physics::Raycast(game.Engine(), camera, platform::NormalizedOrZero(at - camera), ballorder::BallLayer);
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->Object.Get(), &behind->Object());

    game.TapAt(lifting->GetTransform().GetPosition());
    EXPECT_EQ(c.Activity.Pushes, 1);
    EXPECT_EQ(c.Activity.Shakes, 0);
    EXPECT_FALSE(game.InTube(*behind));
    EXPECT_EQ(c.CurrentBallsInTube.size(), 1u);
    // Once released into the tube its collider is back and the physics cast meets it itself.
    game.RunFor(1.0);
    EXPECT_TRUE(lifting->ColliderRef->IsEnabled());
}

}  // namespace
}  // namespace gameplaytest
