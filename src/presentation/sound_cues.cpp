/*
 * Once a frame the watch's report is turned into sounds, and each of them passes through Play, the
 * one place where mute and a missing SoundModule are handled. PlayCue reaches the same Play
 * through Instance.
 */
#include "presentation/sound_cues.h"

#include <algorithm>

#include "kit/game_data_manager.h"
#include "presentation/sound_module.h"
#include "platform/runtime/runtime.h"
#include "platform/core/scene_object.h"

namespace ballorder {
namespace {

// More pops in one frame than this are heard as one burst.
constexpr int cMostRepeats = 3;

}  // namespace

void SoundCues::OnAwake() {
    // The SoundCues that woke last is the one PlayCue and MuteToggle reach.
    Instance = this;
    muted = GameDataManager::Instance().GetBoolValue(MutedKey, false);
}

void SoundCues::SetMuted(bool value) {
    muted = value;
    GameDataManager::Instance().SetBoolValue(MutedKey, value);
}

void SoundCues::Play(std::string_view name) {
    if (muted) return;
    if (SoundModule* sound = Engine().Module<SoundModule>()) sound->Player().Play(name);
}

void SoundCues::OnUpdate() {
    if (Engine().GetInput().GetKeyDown('m')) ToggleMute();
    // Looks even while muted, so what happened in silence is not reported after unmuting.
    const GameHappenings now = watch.Look(Object().GetScene());
    // Five pushes in one frame give three taps.
    for (int i = 0; i < std::min(now.Pushes, cMostRepeats); ++i) Play(SoundName::Tap);
    // Slots 1 to 3 pick Land[0] to Land[2]; the clamp keeps a slot of 4 on "land3" instead of past
    // the array.
    for (int slot : now.LandedSlots) Play(SoundName::Land[std::clamp(slot, 1, 3) - 1]);
    for (int i = 0; i < std::min(now.Shakes, cMostRepeats); ++i) Play(SoundName::Shake);
    for (int i = 0; i < std::min(now.Pops, cMostRepeats); ++i) Play(SoundName::Pop);
    if (now.Right) Play(SoundName::Right);
    if (now.Wrong) Play(SoundName::Wrong);
    if (now.Cleared) Play(SoundName::Clear);
    if (now.Won) Play(SoundName::Win);
    if (now.Confetti) Play(SoundName::Confetti);
}

void PlayCue(std::string_view name) {
    if (SoundCues* cues = SoundCues::Instance.Get()) cues->Play(name);
}

}  // namespace ballorder
