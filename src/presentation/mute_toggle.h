// MuteToggle: the HUD's sound switch. A click turns the game's sounds off or on (as key M does);
// its label shows which, every frame, so the key shows here too.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_handlers.h"

namespace ballorder {

class MuteToggle : public platform::Component, public platform::IPointerClickHandler {
public:
    // Scene field: the label that says what a click will do.
    platform::Ref<platform::Label> Caption;

    void OnUpdate() override;
    void OnPointerClick(const platform::PointerEvent& event) override;
};

}  // namespace ballorder
