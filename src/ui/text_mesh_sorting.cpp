#include "ui/text_mesh_sorting.h"

#include "platform/core/scene_object.h"
#include "platform/render/render_component.h"

namespace ballorder {

void TextMeshSorting::OnUpdate() {
    // Looked up each time rather than cached: the renderer may be replaced while the text lives.
    if (auto* renderer = Object().GetComponent<platform::RenderComponent>()) {
        renderer->SetSortingLayer(SortingLayerName);
        renderer->SetSortingOrder(SortingOrder);
    }
}

}  // namespace ballorder
