// LevelProgress: the HUD's "3 / 12": which card of the level is in play, of how many. Hidden
// while a dialog is open.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"
#include "presentation/game_watch.h"

namespace ballorder {

class LevelProgress : public platform::Component {
public:
    // Scene fields: the label, and the dialog that hides it while shown.
    platform::Ref<platform::Label> Text;
    platform::Ref<platform::SceneObject> HideWhile;

    void OnUpdate() override;

private:
    GameWatch watch;
};

}  // namespace ballorder
