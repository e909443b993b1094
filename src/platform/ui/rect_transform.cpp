#include "platform/ui/rect_transform.h"

#include "platform/runtime/runtime.h"

namespace platform {

RectSpace RectTransform::Placement(const Screen& screen) const { return SpaceOf(Object(), screen); }

UiRect RectTransform::ScreenRect() const { return ScreenRect(Engine().GetScreen()); }

UiRect RectTransform::ScreenRect(const Screen& screen) const { return Placement(screen).ScreenBounds(); }

UiRect RectTransform::LocalRect() const {
    // Only the parent's size matters for the local rectangle, but it needs the full walk.
    RectSpace space = Placement(Engine().GetScreen());
    return {space.Min.x, space.Min.y, space.Size.x, space.Size.y};
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& outLocal) const {
    return Placement(Engine().GetScreen()).ToLocal(screenPoint, outLocal);
}

}  // namespace platform
