// SdlSoundPlayer: plays the game's sounds through SDL_mixer. Open starts SDL's audio, opens the
// default output device and loads every .wav of a folder under its file name without the
// extension; without a device it returns null and says why, so the caller plays silently.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/sound_player.h"

namespace platform {

class SdlSoundPlayer final : public SoundPlayer {
public:
    static std::unique_ptr<SdlSoundPlayer> Open(const std::string& soundsFolder, std::string* error);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void Play(std::string_view name) override;
    // How many sounds were loaded.
    size_t Count() const;

private:
    struct Sounds;
    explicit SdlSoundPlayer(std::unique_ptr<Sounds> sounds);
    std::unique_ptr<Sounds> sounds;
};

}  // namespace platform
