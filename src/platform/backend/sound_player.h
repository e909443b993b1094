// SoundPlayer: where the game's sounds go. The game asks for a sound by name (the file name of a
// sound in assets/sounds without its extension); a player plays it at once, over whatever is
// playing, or drops it when it has no such sound. Main thread only; Play never blocks or throws.
#pragma once

#include <string_view>

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(std::string_view name) = 0;
};

// Headless runs and machines without an audio device: asks are dropped.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void Play(std::string_view) override {}
};

}  // namespace platform
