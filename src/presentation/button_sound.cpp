/*
 * Plays the button cue on pointer down, before any release.
 */
#include "presentation/button_sound.h"

#include "presentation/sound_cues.h"

namespace ballorder {

void ButtonSound::OnPointerDown(const platform::PointerEvent&) { PlayCue(SoundName::Button); }

}  // namespace ballorder
