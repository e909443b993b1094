/*
 * The HUD talks to the game over the event bus: buttons post requests, and a status message comes
 * back to ChangeGameStatus. The title is read from stored data in OnAwake and OnStart only, so a
 * level number stored later does not show until one of them runs again.
 */
#include "ui/game_ui_controller.h"

#include <string>

#include "kit/coroutine_helper.h"
#include "kit/game_data_manager.h"
#include "messaging/event_manager.h"
#include "messaging/game_status.h"
#include "messaging/message_system_events.h"

namespace ballorder {

void GameUIController::OnAwake() {
    // Registered on waking rather than in OnStart, so a status posted in between is heard.
    RegisterEvent(MessageSystemEvents::Game::ChangeGameStatus, EventListener(*this, &GameUIController::ChangeGameStatus));
    ShowLevelTitle();
}

void GameUIController::OnStart() { ShowLevelTitle(); }

void GameUIController::ShowLevelTitle() {
    int32_t level = GameDataManager::Instance().GetIntValue(GameDataManager::DataKey::NextLevel);
    if (platform::Label* title = LevelTitle.Get()) title->SetText("LEVEL " + std::to_string(level));
}

void GameUIController::Replay() { EventManager::Instance().Notify(MessageSystemEvents::Game::Replay); }

void GameUIController::Next() { EventManager::Instance().Notify(MessageSystemEvents::Game::NextLevel); }

void GameUIController::ChangeGameStatus(const EventMessage* msg) {
    if (!msg) return;
    // Other statuses leave the dialog as it is; nothing here hides it again.
    if (msg->GetParam<GameStatus>() != GameStatus::Win) return;
    // The handle, not the object: the dialog may be destroyed before the call comes due.
    platform::Ref<platform::SceneObject> dialog = FinishDialog;
    StartRoutine(CoroutineHelper::CoroutineDelay(cFinishDialogDelay, [dialog] {
        if (platform::SceneObject* object = dialog.Get()) object->SetActive(true);
    }));
}

}  // namespace ballorder
