// ButtonSound: a click sound when a press goes down on its button. Sits beside the button's own
// handlers on the same object; it takes no part in what the press does.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"

namespace ballorder {

class ButtonSound : public platform::Component, public platform::IPointerDownHandler {
public:
    void OnPointerDown(const platform::PointerEvent& event) override;
};

}  // namespace ballorder
