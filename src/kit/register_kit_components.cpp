/*
 * Enters two component types in the registry, with their methods and fields under text names. The
 * names are separate from the C++ members, so renaming a member does not rename its entry.
 */
#include "kit/register_kit_components.h"

#include "kit/ani_event.h"
#include "kit/toast_canvas.h"
#include "platform/core/component_registry.h"

namespace ballorder {

void RegisterKitComponents(platform::ComponentRegistry& registry) {
    registry.Register<AniEvent>("AniEvent").Method("AniBegin", &AniEvent::AniBegin).Method("AniEnd", &AniEvent::AniEnd);
    registry.Register<ToastCanvas>("ToastCanvas")
        .Field("Toast", &ToastCanvas::Toast)
        .Field("ToastText", &ToastCanvas::ToastText)
        .Field("OnlyTheFirstSurvives", &ToastCanvas::OnlyTheFirstSurvives);
}

}  // namespace ballorder
