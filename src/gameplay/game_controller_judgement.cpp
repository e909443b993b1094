// GameController: judging the tube against the card, and what follows — the clearing flight of a
// right order, the automatic pops of a wrong one, and the flag flash.
#include "gameplay/game_controller.h"
#include "platform/runtime/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tweens.h"

namespace ballorder {
namespace {

constexpr float FlagTime = 2.5f;
constexpr float FirstAutoPopDelay = 0.5f;
constexpr float AutoPopInterval = 0.25f;
constexpr float FlightInterval = 0.2f;
constexpr float FlyAniTime = 1.0f;
constexpr float FlightHeight = 16.0f;
constexpr int32_t FirstFlyingIndex = 2;  // the top ball of a full tube

}  // namespace

void GameController::OnPushBallAniFinish() {
    ++Activity.Judgements;
    Activity.LastJudgedTube.clear();
    for (const platform::Ref<Ball>& ball : CurrentBallsInTube) Activity.LastJudgedTube.push_back(ball ? ball->BallType : -1);
    Card* card = CurrntCard.Get();
    Activity.LastJudgedCard = card ? card->BallTypes : std::vector<int32_t>{};
    if (!card || CurrentBallsInTube.size() != card->BallTypes.size()) {
        Activity.LastResult = JudgementResult::Skipped;
        return;
    }
    bool right = true;
    for (size_t i = 0; i < CurrentBallsInTube.size(); ++i) {
        const Ball* ball = CurrentBallsInTube[i].Get();
        if (!ball || ball->BallType != card->BallTypes[i]) {
            right = false;
            break;
        }
    }
    Activity.LastResult = right ? JudgementResult::Right : JudgementResult::Wrong;
    platform::Ref<platform::SceneObject> flag;
    if (right) {
        flag = RightFlag;
        StartRoutine(ClearTubeAni());
    } else if (AutoPopBallOnWrongOrder) {
        flag = WrongFlag;
        StartRoutine(AutoPopBall());
    }
    if (ShowRightOrWrongFlag && flag) StartRoutine(FlagAni(flag));
}

platform::Routine GameController::FlagAni(platform::Ref<platform::SceneObject> flag) {
    if (flag) flag->SetActive(true);
    co_await platform::WaitForSeconds{FlagTime};
    if (flag) flag->SetActive(false);
}

platform::Routine GameController::AutoPopBall() {
    co_await platform::WaitForSeconds{FirstAutoPopDelay};
    const auto count = static_cast<int32_t>(CurrentBallsInTube.size());
    for (int32_t i = 0; i < count; ++i) {
        PopTheBall();
        co_await platform::WaitForSeconds{AutoPopInterval};
    }
}

platform::Routine GameController::ClearTubeAni() {
    // While this runs the tube refuses pops, so the list keeps its balls until they are destroyed;
    // the index is still checked against it, as the routine may be started on any tube.
    clearingTube = true;
    const float flyAniTime = FlyAniTime;
    int32_t ballsIndex = FirstFlyingIndex;
    while (ballsIndex >= 0) {
        co_await platform::WaitForSeconds{FlightInterval};
        if (static_cast<size_t>(ballsIndex) < CurrentBallsInTube.size()) {
            if (Ball* ball = CurrentBallsInTube[static_cast<size_t>(ballsIndex)].Get()) {
                if (ball->RigidbodyRef) ball->RigidbodyRef->SetKinematic(true);
                const platform::Vec3 up = ball->GetTransform().GetPosition() + platform::VecUp * FlightHeight;
                platform::MoveTo(ball->Object(), {.position = up, .time = flyAniTime, .easetype = platform::Ease::InQuint});
            }
        }
        --ballsIndex;
    }
    co_await platform::WaitForSeconds{flyAniTime};
    for (const platform::Ref<Ball>& ball : CurrentBallsInTube) {
        if (ball) Object().GetScene().Destroy(ball->Object());
    }
    CurrentBallsInTube.clear();
    clearingTube = false;
    NextCard();
}

void GameController::OnBallOrderRight() { StartRoutine(ClearTubeAni()); }

void GameController::OnClearTubeFinish() { NextCard(); }

}  // namespace ballorder
