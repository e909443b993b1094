// The UI to draw this frame, back to front: canvases by sortingOrder, then the hierarchy depth
// first (an object's Image before its Label, both before its children). Inactive objects, empty
// texts and fully transparent elements give no items.
#pragma once

#include <vector>

#include "platform/core/screen.h"
#include "platform/ui/ui_draw_item.h"

namespace platform {

class Scene;

std::vector<UiDrawItem> CollectCanvasDrawList(Scene& scene, const Screen& screen);

}  // namespace platform
