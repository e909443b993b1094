// FirstLevelHint: shows a newcomer what to do. On level 1, until the first right order, a ring
// pulses on the card's slot to fill next (the bottom one first) and another on a free ball of
// that colour, with a line of text. Hidden while a dialog is open or the tube is full.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "presentation/game_watch.h"

namespace ballorder {

class FirstLevelHint : public platform::Component {
public:
    // Scene fields: the text (a HUD object), the two rings (world sprites) and the dialog.
    platform::Ref<platform::SceneObject> Note;
    platform::Ref<platform::SceneObject> SlotMarker;
    platform::Ref<platform::SceneObject> BallMarker;
    platform::Ref<platform::SceneObject> HideWhile;

    void OnUpdate() override;
    bool IsShowing() const { return showing; }

private:
    void Show(bool show);
    // A free ball of the colour, the one already marked while it stays free.
    Ball* BallToMark(const GameController& game, int32_t colour);

    GameWatch watch;
    bool rightSeen = false;
    bool showing = false;
    platform::Ref<Ball> marked;
};

}  // namespace ballorder
