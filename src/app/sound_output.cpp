/*
 * Picks the player once at the start; both the windowless case and a failed open end in a silent
 * player, so the caller always has an object to play through.
 */
#include "app/sound_output.h"

#include <iostream>

#include "platform/sdl/sdl_sound_player.h"

namespace ballorder {

std::unique_ptr<platform::SoundPlayer> OpenSoundOutput(bool realWindow, const std::string& assets) {
    if (!realWindow) return std::make_unique<platform::SilentSoundPlayer>();
    std::string error;
    if (auto player = platform::SdlSoundPlayer::Open(assets + "/sounds", &error)) return player;
    std::cerr << "ballorder: no audio device (" << error << "); playing without sound\n";
    return std::make_unique<platform::SilentSoundPlayer>();
}

}  // namespace ballorder
