// GameController: construction, the start sequence, the frame step, level changes and the win.
#include <string>

#include "gameplay/game_analysis.h"
#include "gameplay/game_controller.h"
#include "gameplay/level_arithmetic.h"
#include "kit/game_data_manager.h"
#include "messaging/event_manager.h"
#include "messaging/message_system_events.h"
#include "platform/runtime/runtime.h"
#include "platform/render/camera.h"

namespace ballorder {
namespace {

constexpr const char* GameScene = "Game";
constexpr float TimeScale = 1.5f;
constexpr int TargetFrameRate = 60;
constexpr float ReferenceAspect = 1.7777778f;  // height / width of the screen the scene was laid out for

// The new number must be stored before the scene loads, because OnStart of the reloaded scene
// reads it back to build the level. The step functions stop at the 32-bit limits, so repeated
// calls cannot wrap.
void ChangeStoredLevel(platform::Runtime& engine, int32_t (*step)(int32_t)) {
    GameDataManager& data = GameDataManager::Instance();
    const int32_t level = data.GetIntValue(GameDataManager::DataKey::NextLevel);
    data.SetIntValue(GameDataManager::DataKey::NextLevel, step(level));
    engine.LoadScene(GameScene);
}

}  // namespace

GameController::GameController() : BallUpVelocity(platform::VecUp * 8.0f) {}

// PreLevel has no event here; it is reached from the key in OnUpdate.
void GameController::OnAwake() {
    RegisterEvent(MessageSystemEvents::Game::Replay, EventListener(*this, &GameController::Replay));
    RegisterEvent(MessageSystemEvents::Game::NextLevel, EventListener(*this, &GameController::NextLevel));
}

void GameController::OnStart() {
    platform::Time& time = Engine().GetTime();
    time.SetTargetFrameRate(TargetFrameRate);
    // The physics step follows the frame rate read back from the engine: 60 gives 1/60 s, about
    // 0.0167.
    time.SetFixedDeltaTime(1.0f / static_cast<float>(time.TargetFrameRate()));
    time.SetTimeScale(TimeScale);
    InitPlayerInput();
    if (ClickFingerRectTransform) {
        ClickFingerAniC = ClickFingerRectTransform->Object().GetComponent<platform::AnimationController>();
    }
    InitCamera();
    CurrentGameStatus = GameStatus::Playing;
    Level = GameDataManager::Instance().GetIntValue(GameDataManager::DataKey::NextLevel);
    GameAnalysis::Instance().OnLevelStart(Level);
    // One card per level number up to twelve: level 5 builds 5 cards and 15 balls, level 40 builds
    // 12 cards and 36 balls. The order is fixed, as GenerateBalls reads the cards and NextCard
    // shows the first of them.
    GenerateLevel(Level >= 12 ? 12 : Level);
    GenerateBalls();
    NextCard();
}

// Widens the view on screens taller than the reference. At 1080 x 2160 the ratio is 2.0, the
// factor 1.125, and a field of view of 60 becomes 67.5. The result is written over its own input,
// so a second call on the same camera would scale it again.
void GameController::InitCamera() {
    platform::Camera* camera = platform::Camera::Main(Object().GetScene());
    const platform::Screen& screen = Engine().GetScreen();
    if (!camera || screen.Width <= 0) return;
    float factor = static_cast<float>(screen.Height) / static_cast<float>(screen.Width);
    factor = factor / ReferenceAspect;
    camera->fieldOfView = factor * camera->fieldOfView;
}

// The handlers ignore their message, so the keys can pass null. Recovery runs last: a ball pushed
// during this frame's touch handling is already listed in the tube and is left alone.
void GameController::OnUpdate() {
    const platform::Input& input = Engine().GetInput();
    if (input.GetKeyDown('c')) NextCard();
    if (input.GetKeyDown('b')) PreLevel(nullptr);
    if (input.GetKeyDown('n')) NextLevel(nullptr);
    if (input.GetKeyDown('r')) Replay(nullptr);
    UpdateClickFingerPosition();
    if (PlayerInput) PlayerInput->TouchInput();
    RecoverLostBalls();
}

// The stored level stays as it is, so the same level number is built again with newly drawn cards.
void GameController::Replay(const EventMessage*) { Engine().LoadScene(GameScene); }

void GameController::NextLevel(const EventMessage*) { ChangeStoredLevel(Engine(), LevelAfter); }

void GameController::PreLevel(const EventMessage*) { ChangeStoredLevel(Engine(), LevelBefore); }

void GameController::OnWin() {
    if (ClickFingerRectTransform) ClickFingerRectTransform->Object().SetActive(false);
    if (Confetti) Confetti->SetActive(true);
    // Set before the post so that a listener reading the controller sees the level as won.
    CurrentGameStatus = GameStatus::Win;
    EventManager::Instance().Notify(MessageSystemEvents::Game::ChangeGameStatus, EventMessage(GameStatus::Win));
    // Winning does not advance the stored level; that is left to NextLevel, so the number reported
    // is the one stored at this point.
    GameAnalysis::Instance().OnLevelFinish(GameDataManager::Instance().GetIntValue(GameDataManager::DataKey::NextLevel));
}

}  // namespace ballorder
