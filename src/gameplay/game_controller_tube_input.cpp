// GameController: the player's hand — a released touch pushes the ball under it into the tube (or
// shakes a full tube) and pops the top ball when the same ray meets the tube; the finger pointer
// follows the pointer.
#include <algorithm>
#include <iterator>

#include "gameplay/game_controller.h"
#include "gameplay/tap_layers.h"
#include "kit/coroutine_helper.h"
#include "platform/runtime/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"

namespace ballorder {
namespace {

constexpr float LiftHeight = 6.0f;              // above the tube's position
constexpr platform::Vec3 PushTurn{90.0f, 0.0f, 0.0f};
constexpr float ReleaseSpeed = 2.0f;            // downwards, into the tube
constexpr float JudgementDelay = 1.5f;          // seconds after the latest push
constexpr platform::Vec3 ShakeAmount{0.25f, 0.0f, 0.0f};
constexpr float ShakeTime = 0.5f;
constexpr float PopRiseHeight = 4.0f;           // world y up to which a popped ball is lifted
constexpr float LandingAreaFactor = 0.5f;       // of the scatter box's x and z bounds
constexpr float LaunchSpeed = 8.0f;             // towards the landing point
constexpr float LaunchSpin = 4.0f;              // radians per second
constexpr float ClearOfTube = 6.0f;             // horizontal distance that re-enables the collider

platform::Vec3 Flat(platform::Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void GameController::InitPlayerInput() {
    PlayerInput = std::make_unique<InputHelper>(Engine());
    PlayerInput->OnTouchDown = [this](platform::Vec3 p) { OnPlayerTouchDown(p); };
    PlayerInput->OnTouchUp = [this](platform::Vec3 p) { OnPlayerTouchUp(p); };
    PlayerInput->OnTouchMove = [this](platform::Vec3 p) { OnPlayerTouchMove(p); };
}

void GameController::UpdateClickFingerPosition() {
    platform::RectTransform* finger = ClickFingerRectTransform.Get();
    if (!finger) return;
    platform::Vec2 local{0.0f, 0.0f};
    platform::Transform* parent = finger->GetTransform().GetParent();
    platform::RectTransform* parentRect = parent ? parent->Object().GetComponent<platform::RectTransform>() : nullptr;
    if (parentRect) {
        // On failure the pointer goes to the parent's origin, which is what the zero point says.
        (void)parentRect->ScreenPointToLocalPoint(Engine().GetInput().MousePosition(), local);
    }
    finger->anchoredPosition = local;
}

void GameController::OnPlayerTouchDown(platform::Vec3) {
    if (FirstTouchDown) FirstTouchDown = false;
    UpdateClickFingerPosition();
    if (ClickFingerAniC) ClickFingerAniC->SetTrigger("TouchDown");
}

void GameController::OnPlayerTouchMove(platform::Vec3) {}

void GameController::OnPlayerTouchUp(platform::Vec3 position) {
    platform::Runtime& engine = Engine();
    platform::Camera* camera = platform::Camera::Main(Object().GetScene());
    if (camera) {
        platform::Ray tap = camera->RayThrough(position);
        if (auto hit = platform::Physics::Raycast(engine, tap.Origin, tap.Direction, BallLayer)) {
            Ball* ball = hit->Object ? hit->Object->GetComponent<Ball>() : nullptr;
            const bool inTube = ball && std::find(CurrentBallsInTube.begin(), CurrentBallsInTube.end(),
                                                  platform::Ref<Ball>(ball)) != CurrentBallsInTube.end();
            if (ball && !inTube) {
                if (static_cast<int32_t>(CurrentBallsInTube.size()) >= TubeCapacity) {
                    ShakeTube();
                } else {
                    PushTheBall(*ball);
                }
            }
        }
        // The push may have moved things; the tube cast starts afresh from the camera.
        tap = camera->RayThrough(position);
        if (platform::Physics::Raycast(engine, tap.Origin, tap.Direction, TubeLayer)) {
            // A tube being cleared keeps its balls: the tap shakes it instead of popping.
            if (clearingTube) {
                ShakeTube();
            } else {
                PopTheBall();
            }
        }
    }
    if (ClickFingerAniC) ClickFingerAniC->SetTrigger("TouchUp");
}

void GameController::ShakeTube() {
    if (TubeRef) platform::ShakePosition(*TubeRef, ShakeAmount, ShakeTime);
    ++Activity.Shakes;
}

void GameController::PushTheBall(Ball& ball) {
    platform::Ref<Ball> pushed = &ball;
    ball.OnPushIntoTube();
    ball.GetTransform().SetParent(&TubeRef->GetTransform());
    if (ball.RigidbodyRef) ball.RigidbodyRef->SetKinematic(true);
    // A lifting ball touches nothing until its release: it would shove free balls off its path,
    // and a ball pushed within 0.5 s of another would lift it away from the lift point, so the
    // tube would stack them out of push order.
    if (ball.ColliderRef) ball.ColliderRef->SetEnabled(false);
    platform::MoveTo(ball.Object(), TubeRef->GetTransform().GetPosition() + platform::VecUp * LiftHeight, PushAniTime);
    platform::RotateTo(ball.Object(), PushTurn, PushAniTime);
    platform::RoutineHandle release =
        StartRoutine(CoroutineHelper::CoroutineDelay(PushAniTime, [this, pushed] { ReleaseBall(pushed); }));
    pendingReleases.push_back({pushed, release});
    if (OnPushBallAniFinishCoroutine) StopRoutine(OnPushBallAniFinishCoroutine);
    OnPushBallAniFinishCoroutine = StartRoutine(CoroutineHelper::CoroutineDelay(JudgementDelay, [this] {
        OnPushBallAniFinish();
        OnPushBallAniFinishCoroutine = {};
    }));
    CurrentBallsInTube.push_back(pushed);
    ++Activity.Pushes;
    Activity.LastPushed = pushed;
}

void GameController::ReleaseBall(platform::Ref<Ball> ref) {
    std::erase_if(pendingReleases, [&](const PendingRelease& p) { return p.PushedBall == ref; });
    Ball* ball = ref.Get();
    // A ball popped before its release has already been made dynamic and sent out.
    if (!ball || std::find(CurrentBallsInTube.begin(), CurrentBallsInTube.end(), ref) == CurrentBallsInTube.end()) return;
    // Pushes less than 0.5 s apart are released almost on top of each other at the lift point; a
    // ball that would overlap the one released before it starts just above it, so the tube stacks
    // them in push order.
    auto self = std::find(CurrentBallsInTube.begin(), CurrentBallsInTube.end(), ref);
    if (self != CurrentBallsInTube.begin()) {
        const Ball* below = std::prev(self)->Get();
        const float diameter = ball->ColliderRef ? 2.0f * ball->ColliderRef->radius : 1.0f;
        if (below && below->RigidbodyRef && !below->RigidbodyRef->IsKinematic()) {
            const platform::Vec3 at = ball->GetTransform().GetPosition();
            const float clear = below->GetTransform().GetPosition().y + diameter;
            if (at.y < clear) ball->GetTransform().SetPosition({at.x, clear, at.z});
        }
    }
    if (ball->ColliderRef) ball->ColliderRef->SetEnabled(true);
    if (platform::Rigidbody* body = ball->RigidbodyRef.Get()) {
        body->SetKinematic(false);
        body->SetVelocity(platform::VecUp * -ReleaseSpeed);
    }
}

void GameController::CancelPush(Ball& ball) {
    const platform::Ref<Ball> ref = &ball;
    auto pending = std::find_if(pendingReleases.begin(), pendingReleases.end(),
                                [&](const PendingRelease& p) { return p.PushedBall == ref; });
    if (pending == pendingReleases.end()) return;
    StopRoutine(pending->Release);
    pendingReleases.erase(pending);
    platform::StopTweens(ball.Object());
    if (ball.RigidbodyRef) ball.RigidbodyRef->SetKinematic(false);
}

void GameController::PopTheBall() {
    if (CurrentBallsInTube.empty() || clearingTube) return;
    platform::Ref<Ball> ref = CurrentBallsInTube.back();
    CurrentBallsInTube.pop_back();
    Ball* ball = ref.Get();
    if (!ball) return;
    CancelPush(*ball);
    if (ball->RigidbodyRef) ball->RigidbodyRef->SetConstraints(platform::RigidbodyConstraints::None);
    ball->GetTransform().SetParent(nullptr);
    StartRoutine(PopBallAni(ref));
    ++Activity.Pops;
    Activity.LastPopped = ref;
}

platform::Vec3 GameController::RandomLandingPoint() {
    platform::Random& random = Engine().GetRandom();
    const float x = random.Range(GeneratePositionMin.x * LandingAreaFactor, GeneratePositionMax.x * LandingAreaFactor);
    const float z = random.Range(GeneratePositionMin.z * LandingAreaFactor, GeneratePositionMax.z * LandingAreaFactor);
    return BoardRef->GetTransform().GetPosition() + platform::Vec3(x, 0.0f, z);
}

platform::Routine GameController::PopBallAni(platform::Ref<Ball> ball) {
    if (!ball) co_return;
    if (ball->ColliderRef) ball->ColliderRef->SetEnabled(false);
    while (ball && ball->GetTransform().GetPosition().y < PopRiseHeight) {
        if (ball->RigidbodyRef) ball->RigidbodyRef->SetVelocity(BallUpVelocity);
        co_await platform::NextFrame{};
    }
    if (!ball) co_return;
    const platform::Vec3 landing = RandomLandingPoint();
    platform::Rigidbody* body = ball->RigidbodyRef.Get();
    if (body) {
        body->SetVelocity(BallUpVelocity + platform::NormalizedOrZero(landing - ball->GetTransform().GetPosition()) * LaunchSpeed);
    }
    platform::Random& random = Engine().GetRandom();
    const float sx = random.Range(-1.0f, 1.0f);
    const float sy = random.Range(-1.0f, 1.0f);
    const float sz = random.Range(-1.0f, 1.0f);
    if (body) body->SetAngularVelocity(platform::NormalizedOrZero(platform::Vec3(sx, sy, sz)) * LaunchSpin);
    platform::Vec3 disPointA = Flat(TubeRef->GetTransform().GetPosition());
    platform::Vec3 disPointB = Flat(ball->GetTransform().GetPosition());
    while (glm::distance(disPointA, disPointB) < ClearOfTube) {
        disPointA = Flat(TubeRef->GetTransform().GetPosition());
        disPointB = Flat(ball->GetTransform().GetPosition());
        co_await platform::NextFrame{};
        if (!ball) co_return;
    }
    if (ball->ColliderRef) ball->ColliderRef->SetEnabled(true);
}

}  // namespace ballorder
