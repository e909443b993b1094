// Button: fires onClick when a pointer is pressed and released over it (see EventSystem for what
// counts as a click). The element under the pointer may be the button's object or a child.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button : public Component, public IPointerClickHandler {
public:
    UiEvent onClick;
    bool interactable = true;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace platform
