// GameUIController: the HUD. At its first frame it shows "LEVEL " and the stored level number
// (already when it comes to life too, so the frame that ends a reload never shows the bare word);
// when a Win arrives on "Game.ChangeGameStatus" it activates the finish dialog 2.5 s of game time
// later. The delayed activation is a routine of this component, so a scene reload during the
// wait ends it with the HUD. Its listener leaves the bus when the HUD is freed.
#pragma once

#include "messaging/event_message.h"
#include "messaging/message_system_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ballorder {

class GameUIController : public MessageSystemBehaviour {
public:
    // Seconds of scaled game time between the Win and the finish dialog.
    static constexpr float cFinishDialogDelay = 2.5f;

    // Scene fields.
    platform::Ref<platform::Label> LevelTitle;
    platform::Ref<platform::SceneObject> FinishDialog;  // held inactive until the win

    void OnAwake() override;
    void OnStart() override;

    // Bound to buttons in the scene; both post without an envelope.
    void Replay();
    void Next();

private:
    // msg carries the new GameStatus; only Win does anything. A post without an envelope is
    // treated as no change of status.
    void ChangeGameStatus(const EventMessage* msg);
    void ShowLevelTitle();
};

}  // namespace ballorder
