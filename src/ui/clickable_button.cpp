/*
 * Pointer handlers only set TargetOffset; OnUpdate walks CurrentOffset towards it and moves the
 * face, so the press is judged by how far the face has really travelled.
 */
#include "ui/clickable_button.h"

#include <cmath>

namespace ballorder {

void ClickableButton::OnStart() {
    // Target and current start equal, so the face rests until a press.
    TargetOffset = Offset;
    CurrentOffset = Offset;
    UpdateButtonUI();
}

void ClickableButton::OnUpdate() {
    if (std::fabs(TargetOffset - CurrentOffset) <= 1e-6f) return;
    float step = CurrentOffset < TargetOffset ? Step : -Step;
    float next = CurrentOffset + step;
    // Clamping on the step's own sign makes a negative Step land on the target at once.
    if (step < 0.0f && next < TargetOffset) next = TargetOffset;
    // With Step 8, going from 15 to a target of 20 gives 23, which is cut to 20.
    if (step > 0.0f && next > TargetOffset) next = TargetOffset;
    CurrentOffset = next;
    UpdateButtonUI();
}

void ClickableButton::OnPointerDown(const platform::PointerEvent&) { TargetOffset = 0.0f; }

void ClickableButton::OnPointerUp(const platform::PointerEvent&) {
    float releasedAt = CurrentOffset;
    TargetOffset = Offset;
    // With Offset 20 the face must be at 15 or lower, so a tap too quick for it to sink that far
    // does not click.
    if (releasedAt <= 0.75f * Offset) OnClick.Invoke();
}

void ClickableButton::OnPointerExit(const platform::PointerEvent&) { TargetOffset = Offset; }

void ClickableButton::UpdateButtonUI() {
    platform::RectTransform* face = ButtonTop.Get();
    if (!face) return;
    face->anchoredPosition = platform::Vec2(face->anchoredPosition.x, CurrentOffset);
}

}  // namespace ballorder
