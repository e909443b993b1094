// FinishDialog: the dialog shown after a win; its button advances to the next level.
#pragma once

#include "platform/core/component.h"

namespace ballorder {

class FinishDialog : public platform::Component {
public:
    // Posts "Game.NextLevel" without an envelope.
    void NextLevel();
};

}  // namespace ballorder
