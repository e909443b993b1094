// SoundCues: the game's sounds. Plays a sound at each thing the game does — a tap that lifts a
// ball, a ball landing in the tube (higher for each slot), a shaken tube, a right and a wrong
// order, every pop, the end of a clearing, the win and its confetti — and keeps the player's mute
// switch (key M, or the HUD's toggle) in the preference store under its own key. It only watches
// the game. Sounds go to the runtime's SoundModule; without one, or muted, nothing plays.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "presentation/game_watch.h"

namespace ballorder {

namespace SoundName {
constexpr const char* Tap = "tap";
constexpr const char* Land[3] = {"land1", "land2", "land3"};
constexpr const char* Shake = "shake";
constexpr const char* Right = "right";
constexpr const char* Wrong = "wrong";
constexpr const char* Pop = "pop";
constexpr const char* Clear = "clear";
constexpr const char* Win = "win";
constexpr const char* Confetti = "confetti";
constexpr const char* Button = "button";
}  // namespace SoundName

class SoundCues : public platform::Component {
public:
    // Not a key of the data store's defaults table: a flag, 1 when muted.
    static constexpr const char* MutedKey = "GameSound.Muted";
    static inline platform::Ref<SoundCues> Instance;

    void OnAwake() override;
    void OnUpdate() override;

    // Plays name unless muted.
    void Play(std::string_view name);
    bool IsMuted() const { return muted; }
    void SetMuted(bool value);
    void ToggleMute() { SetMuted(!muted); }

private:
    GameWatch watch;
    bool muted = false;
};

// Plays through the scene's SoundCues, if it has one (for buttons and other effects).
void PlayCue(std::string_view name);

}  // namespace ballorder
