// ClickableButton: a button whose face (ButtonTop) sinks while held and rises when let go, one
// Step per frame between Offset and 0 (per frame, not per second, so its speed follows the frame
// rate). A release clicks only when the face had sunk at least a quarter of the way, i.e. to
// 0.75 × Offset or below; leaving the button starts the rise without a click. The pointer
// handlers read nothing of the event.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace ballorder {

class ClickableButton : public platform::Component,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler,
                        public platform::IPointerExitHandler {
public:
    // Scene fields.
    float Offset = 0.0f;  // the face's height at rest, reference units
    float Step = 0.0f;    // reference units per frame
    platform::Ref<platform::RectTransform> ButtonTop;     // the moving face
    platform::Ref<platform::RectTransform> ButtonBottom;  // the base; only drawn
    platform::UiEvent OnClick;

    void OnStart() override;
    void OnUpdate() override;

    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;
    void OnPointerExit(const platform::PointerEvent& event) override;

    // Where the face is and where it is heading (reference units).
    float GetCurrentOffset() const { return CurrentOffset; }
    float GetTargetOffset() const { return TargetOffset; }

private:
    // Puts the face's anchored y at CurrentOffset, keeping its x; nothing without a face.
    void UpdateButtonUI();

    float TargetOffset = 0.0f;
    float CurrentOffset = 0.0f;
};

}  // namespace ballorder
