// SoundModule: the runtime's sound player, added by the program (SDL_mixer in a window, a silent
// one headless, a recording one in tests) and found by components through Runtime::Module. A
// runtime without one plays nothing.
#pragma once

#include <memory>

#include "platform/backend/sound_player.h"
#include "platform/runtime/runtime_module.h"

namespace ballorder {

class SoundModule final : public platform::RuntimeModule {
public:
    explicit SoundModule(std::unique_ptr<platform::SoundPlayer> player) : player(std::move(player)) {}

    platform::SoundPlayer& Player() const { return *player; }

private:
    std::unique_ptr<platform::SoundPlayer> player;
};

}  // namespace ballorder
