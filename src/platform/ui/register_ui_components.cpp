/*
 * Gives the component registry the UI component types by name, with their fields as pairs of a
 * string key and a member pointer.
 */
#include "platform/ui/register_ui_components.h"

#include "platform/core/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/display_scale.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// Must run before scene actions that name these types are read: ReadValue for an EventBinding
// refuses a component type the registry does not have. The strings are separate from the C++
// names, so renaming a member leaves its key unchanged, while changing a string changes the name
// that lookups must use.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    registry.Register<Image>("Image")
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite);
    registry.Register<Label>("Label")
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("color", &Label::color)
        .Field("alignment", &Label::alignment)
        .Field("raycastTarget", &Label::raycastTarget);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    registry.Register<DisplayScale>("DisplayScale").Field("scale", &DisplayScale::scale);
    registry.Register<Button>("Button")
        .Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable);
    // No fields: the pointer map and flags are state of the running system, built up by
    // ProcessPointers, and not scene settings.
    registry.Register<EventSystem>("EventSystem");
}

}  // namespace platform
