// DialogEntrance: on a dialog, its entrance and its call to action. When the dialog is shown its
// backdrop fades in and its panel pops in with an ease-out-back scale; then the button keeps
// pulsing. Only how they are drawn changes (DisplayScale), never where a press lands.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/display_scale.h"
#include "platform/ui/image.h"

namespace ballorder {

class DialogEntrance : public platform::Component {
public:
    // Scene fields.
    platform::Ref<platform::Image> Backdrop;
    platform::Ref<platform::DisplayScale> Panel;
    platform::Ref<platform::DisplayScale> Pulse;
    float EntranceTime = 0.45f;  // game seconds
    float PulseTime = 1.1f;
    float PulseSize = 0.06f;  // of the button's size

    void OnEnable() override;
    void OnUpdate() override;

private:
    float backdropAlpha = -1.0f;  // the scene's, read at the first showing
};

}  // namespace ballorder
