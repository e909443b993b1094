/*
 * Passes a click on to onClick, dropping it while interactable is false.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable) onClick.Invoke();
}

}  // namespace platform
