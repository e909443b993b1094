// FailDialog: the dialog of a lost level; its button plays the level again. Available to the
// scene; the game never opens it.
#pragma once

#include "platform/core/component.h"

namespace ballorder {

class FailDialog : public platform::Component {
public:
    // Posts "Game.Replay" without an envelope.
    void Replay();
};

}  // namespace ballorder
