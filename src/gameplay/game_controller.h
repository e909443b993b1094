// GameController: runs one level of the scene "Game" — builds the cards and the balls at its first
// frame, turns released touches into pushes, pops and shakes of the single tube, judges the tube
// 1.5 s (game time) after the latest push, clears it or pops it back out, and wins after the last
// card. Every level change reloads the scene, so all of this state lives exactly as long as the
// scene. Its operations are split over files by concern (level flow, cards, ball field, tube
// input, judgement). Its routines belong to it and end with it. Main thread only.
//
// The public state below is what the app's trace and built-in player observe; they must not
// change it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gameplay/ball.h"
#include "gameplay/card.h"
#include "kit/input_helper.h"
#include "messaging/game_status.h"
#include "messaging/message_system_behaviour.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/routine.h"
#include "platform/ui/rect_transform.h"

namespace ballorder {

// How the latest judgement came out.
enum class JudgementResult { None, Skipped, Right, Wrong };

// What happened at the tube, counted, so an observer sees events that leave no lasting state
// (a push and a pop in one tap, a shake, a judgement of the wrong number of balls).
struct TubeActivity {
    int64_t Pushes = 0;
    int64_t Pops = 0;
    int64_t Shakes = 0;
    int64_t Judgements = 0;
    int64_t BallsRecovered = 0;  // balls put back on the board after leaving it
    platform::Ref<Ball> LastPushed;
    platform::Ref<Ball> LastPopped;
    JudgementResult LastResult = JudgementResult::None;
    std::vector<int32_t> LastJudgedTube;  // colour indices, bottom first
    std::vector<int32_t> LastJudgedCard;
};

class GameController : public MessageSystemBehaviour {
public:
    static constexpr float PushAniTime = 0.5f;  // seconds: lift, turn and delay before the release
    static constexpr int32_t TubeCapacity = 3;

    GameController();

    // Scene fields.
    platform::Ref<platform::SceneObject> Confetti;
    platform::Ref<platform::RectTransform> ClickFingerRectTransform;
    bool AutoPopBallOnWrongOrder = false;
    bool ShowRightOrWrongFlag = false;
    platform::Ref<platform::SceneObject> RightFlag;
    platform::Ref<platform::SceneObject> WrongFlag;
    platform::Ref<platform::SceneObject> TubeRef;
    platform::Ref<platform::SceneObject> BoardRef;
    platform::Template BallPrefab;
    platform::Template CardPrefab;
    platform::Ref<platform::SceneObject> CardPosition;
    platform::Vec3 GeneratePositionMin{0.0f};
    platform::Vec3 GeneratePositionMax{0.0f};

    // Level state.
    GameStatus CurrentGameStatus = GameStatus::Playing;
    std::unique_ptr<InputHelper> PlayerInput;
    bool FirstTouchDown = true;
    std::vector<platform::Ref<Ball>> CurrentBallsInTube;  // index 0 is the bottom ball
    platform::Vec3 BallUpVelocity{0.0f};
    platform::RoutineHandle OnPushBallAniFinishCoroutine;  // the pending judgement timer
    std::vector<platform::Ref<Card>> CurrentLevel;
    platform::Ref<Card> CurrntCard;
    int32_t CardIndex = -1;
    platform::Ref<platform::AnimationController> ClickFingerAniC;

    // Observation.
    int32_t Level = 0;                            // the stored level number this level was built from
    std::vector<platform::Ref<Ball>> FieldBalls;  // every ball of the level; cleared ones read null
    TubeActivity Activity;
    bool IsClearingTube() const { return clearingTube; }
    bool IsJudgementPending() const { return bool(OnPushBallAniFinishCoroutine); }

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

    // Level changes (listeners of "Game.Replay" and "Game.NextLevel"; B reaches PreLevel).
    void Replay(const EventMessage* msg);
    void NextLevel(const EventMessage* msg);
    void PreLevel(const EventMessage* msg);

    // Tube input.
    void OnPlayerTouchDown(platform::Vec3 position);
    void OnPlayerTouchMove(platform::Vec3 position);
    void OnPlayerTouchUp(platform::Vec3 position);
    int32_t GetTubeCapacity() const { return TubeCapacity; }
    void PushTheBall(Ball& ball);
    // Sends the top ball back out onto the board; does nothing on an empty or clearing tube.
    void PopTheBall();
    platform::Routine PopBallAni(platform::Ref<Ball> ball);

    // Judgement and clearing.
    void OnPushBallAniFinish();
    platform::Routine FlagAni(platform::Ref<platform::SceneObject> flag);
    platform::Routine AutoPopBall();
    platform::Routine ClearTubeAni();
    void OnBallOrderRight();
    void OnClearTubeFinish();

private:
    // Level flow.
    void InitCamera();
    void OnWin();
    // Cards.
    void GenerateLevel(int tubeCount);
    Card& NewCard();
    void NextCard();
    // Ball field.
    void GenerateBalls();
    Ball& NewBall(int ballType);
    // Puts back above the landing area every free ball that has left the board.
    void RecoverLostBalls();
    // Tube input.
    void InitPlayerInput();
    void UpdateClickFingerPosition();
    void ShakeTube();
    void ReleaseBall(platform::Ref<Ball> ball);
    // Stops a ball's lift and its pending release, so it can be popped as a dynamic body.
    void CancelPush(Ball& ball);
    platform::Vec3 RandomLandingPoint();

    struct PendingRelease {
        platform::Ref<Ball> PushedBall;
        platform::RoutineHandle Release;
    };
    std::vector<PendingRelease> pendingReleases;
    bool clearingTube = false;
};

}  // namespace ballorder
