/*
 * Ties component and field names, as strings, to the C++ types and members behind them. Each chain
 * starts with one type and adds its fields; a component with nothing to set, such as SoundCues,
 * has only its name.
 */
#include "presentation/register_presentation_components.h"

#include "platform/core/component_registry.h"
#include "presentation/ball_looks.h"
#include "presentation/button_sound.h"
#include "presentation/card_looks.h"
#include "presentation/dialog_entrance.h"
#include "presentation/first_level_hint.h"
#include "presentation/level_fade.h"
#include "presentation/level_progress.h"
#include "presentation/mute_toggle.h"
#include "presentation/sound_cues.h"
#include "presentation/tube_feedback.h"

namespace ballorder {

// The strings stand apart from the C++ identifiers: renaming a member does not rename its field,
// and changing a string breaks scene data that uses the old one.
void RegisterPresentationComponents(platform::ComponentRegistry& registry) {
    registry.Register<SoundCues>("SoundCues");
    registry.Register<ButtonSound>("ButtonSound");
    registry.Register<MuteToggle>("MuteToggle").Field("Caption", &MuteToggle::Caption);
    registry.Register<BallLooks>("BallLooks").Field("Body", &BallLooks::Body).Field("Symbol", &BallLooks::Symbol);
    registry.Register<CardLooks>("CardLooks")
        .Field("Face", &CardLooks::Face)
        .Field("Symbols", &CardLooks::Symbols)
        .Field("Flashes", &CardLooks::Flashes);
    // Only the two handles are fields; the rest scales and the glow's peak alpha are read from the
    // objects they name in OnStart.
    registry.Register<TubeFeedback>("TubeFeedback").Field("Glass", &TubeFeedback::Glass).Field("Glow", &TubeFeedback::Glow);
    // HideWhile here and in FirstLevelHint are separate fields, each set for its own component.
    registry.Register<LevelProgress>("LevelProgress").Field("Text", &LevelProgress::Text).Field("HideWhile", &LevelProgress::HideWhile);
    registry.Register<FirstLevelHint>("FirstLevelHint")
        .Field("Note", &FirstLevelHint::Note)
        .Field("SlotMarker", &FirstLevelHint::SlotMarker)
        .Field("BallMarker", &FirstLevelHint::BallMarker)
        .Field("HideWhile", &FirstLevelHint::HideWhile);
    // FadeTime is 0.6 in the class until a value is set.
    registry.Register<LevelFade>("LevelFade").Field("Cover", &LevelFade::Cover).Field("FadeTime", &LevelFade::FadeTime);
    registry.Register<DialogEntrance>("DialogEntrance")
        .Field("Backdrop", &DialogEntrance::Backdrop)
        .Field("Panel", &DialogEntrance::Panel)
        .Field("Pulse", &DialogEntrance::Pulse)
        .Field("EntranceTime", &DialogEntrance::EntranceTime)
        .Field("PulseTime", &DialogEntrance::PulseTime)
        .Field("PulseSize", &DialogEntrance::PulseSize);
}

}  // namespace ballorder
