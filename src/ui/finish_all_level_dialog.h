// FinishAllLevelDialog: the dialog for a player who has played every level; its buttons replay
// the level or open the game's store page. Available to the scene; the game never opens it.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace ballorder {

class FinishAllLevelDialog : public platform::Component {
public:
    // "market://details?id=" followed directly by the application's package identifier.
    static std::string StorePageUrl();

    // Posts "Game.Replay" without an envelope.
    void Replay();
    // Opens the store page through the runtime's UrlOpenerModule; without one the request is
    // logged as an error and dropped.
    void GoAppStore();
};

}  // namespace ballorder
