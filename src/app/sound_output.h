// The program's sound output: SDL_mixer in a real window, nothing headless or offscreen (those run
// tests and make screenshots, and must not need or grab an audio device). A window on a machine
// without an audio device plays silently after one line on stderr.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/sound_player.h"

namespace ballorder {

std::unique_ptr<platform::SoundPlayer> OpenSoundOutput(bool realWindow, const std::string& assets);

}  // namespace ballorder
