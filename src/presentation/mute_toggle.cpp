/*
 * The mute state lives in SoundCues, not here; with no Instance the caption reads SOUND ON and a
 * click does nothing.
 */
#include "presentation/mute_toggle.h"

#include "presentation/sound_cues.h"

namespace ballorder {

void MuteToggle::OnUpdate() {
    const SoundCues* cues = SoundCues::Instance.Get();
    if (platform::Label* caption = Caption.Get()) caption->text = cues && cues->IsMuted() ? "SOUND OFF" : "SOUND ON";
}

void MuteToggle::OnPointerClick(const platform::PointerEvent&) {
    SoundCues* cues = SoundCues::Instance.Get();
    if (!cues) return;
    cues->ToggleMute();
    // Follows the toggle, so only switching the sound on is heard.
    cues->Play(SoundName::Button);
}

}  // namespace ballorder
