// GameController: the ball field — one ball per colour entry of every card, scattered over the
// board with a random spin, and the safety net that puts a ball that left the board back on it.
#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/game_controller.h"
#include "platform/runtime/runtime.h"
#include "platform/core/scene.h"

namespace ballorder {
namespace {

// A free ball this far below the board's top has left the board (a resting ball is at +radius).
constexpr float LostBelowBoard = 2.0f;
// Height above the board from which a recovered ball drops back onto the landing area.
constexpr float RecoveryHeight = 3.0f;

float Draw(platform::Random& random, float min, float max) { return random.Range(min, max); }

}  // namespace

void GameController::GenerateBalls() {
    platform::Random& random = Engine().GetRandom();
    for (const platform::Ref<Card>& card : CurrentLevel) {
        if (!card) continue;
        for (int32_t type : card->BallTypes) {
            Ball& ball = NewBall(type);
            const platform::Vec3 origin = BoardRef->GetTransform().GetPosition();
            // The draws are sequenced statement by statement: x, y, z, then the spin's x, y, z.
            const float x = Draw(random, GeneratePositionMin.x, GeneratePositionMax.x);
            const float y = Draw(random, GeneratePositionMin.y, GeneratePositionMax.y);
            const float z = Draw(random, GeneratePositionMin.z, GeneratePositionMax.z);
            const platform::Vec3 position = origin + platform::VecRight * x + platform::VecUp * y + platform::VecForward * z;
            ball.GetTransform().SetPosition(position);
            const float sx = Draw(random, -1.0f, 1.0f);
            const float sy = Draw(random, -1.0f, 1.0f);
            const float sz = Draw(random, -1.0f, 1.0f);
            const platform::Vec3 spin = platform::VecRight * sx + platform::VecUp * sy + platform::VecForward * sz;
            if (ball.RigidbodyRef) ball.RigidbodyRef->SetAngularVelocity(platform::NormalizedOrZero(spin) * 2.0f);
        }
    }
}

Ball& GameController::NewBall(int ballType) {
    platform::SceneObject& clone = Object().GetScene().Instantiate(BallPrefab);
    Ball* ball = clone.GetComponent<Ball>();
    if (!ball) throw platform::SceneError("ball template '" + BallPrefab.Name() + "' has no Ball");
    ball->BallType = ballType;
    ball->Id = static_cast<int32_t>(FieldBalls.size());
    clone.SetName("Ball" + std::to_string(ball->Id));
    FieldBalls.push_back(ball);
    return *ball;
}

void GameController::RecoverLostBalls() {
    if (!BoardRef) return;
    const float boardY = BoardRef->GetTransform().GetPosition().y;
    for (const platform::Ref<Ball>& ref : FieldBalls) {
        Ball* ball = ref.Get();
        if (!ball || ball->Object().IsPendingDestroy()) continue;
        if (std::find(CurrentBallsInTube.begin(), CurrentBallsInTube.end(), ref) != CurrentBallsInTube.end()) continue;
        const platform::Vec3 position = ball->GetTransform().GetPosition();
        const bool finite = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
        if (finite && position.y >= boardY - LostBelowBoard) continue;
        ball->GetTransform().SetParent(nullptr);
        ball->GetTransform().SetPosition(RandomLandingPoint() + platform::VecUp * RecoveryHeight);
        if (platform::Rigidbody* body = ball->RigidbodyRef.Get()) {
            body->SetConstraints(platform::RigidbodyConstraints::None);
            body->SetKinematic(false);
            body->SetVelocity(platform::Vec3(0.0f));
            body->SetAngularVelocity(platform::Vec3(0.0f));
        }
        ++ball->TimesRecovered;
        ++Activity.BallsRecovered;
    }
}

}  // namespace ballorder
