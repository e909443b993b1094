// RectTransform: the layout of a UI element inside its parent's rectangle (the scene object's
// Transform hierarchy is the UI hierarchy, up to the nearest Canvas). Anchors and pivot are
// fractions of the parent's and its own rectangle; anchoredPosition (the pivot's offset from the
// anchors' reference point) and sizeDelta are reference units. The object's local scale and its
// rotation about z apply around the pivot; its local position is not used.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/screen.h"
#include "platform/ui/rect_space.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Screen-pixel bounds on the runtime's screen (origin bottom-left, y up).
    UiRect ScreenRect() const;
    UiRect ScreenRect(const Screen& screen) const;
    // The rectangle in its own local space (relative to the pivot, reference units).
    UiRect LocalRect() const;
    RectSpace Placement(const Screen& screen) const;

    // The screen point in this rectangle's local space (origin at the pivot, reference units),
    // for an overlay canvas, so no camera. False, and outLocal untouched, when the rectangle is
    // scaled to nothing.
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& outLocal) const;
};

}  // namespace platform
