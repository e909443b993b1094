// TextMeshSorting: keeps the renderer of its own object (a 3D text mesh) on a sorting layer at an
// order. Applied every frame, so whatever else changes the renderer's layer or order is undone
// in the next frame. An object without a renderer is left alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace ballorder {

class TextMeshSorting : public platform::Component {
public:
    // Scene fields.
    std::string SortingLayerName;
    int32_t SortingOrder = 0;

    void OnUpdate() override;
};

}  // namespace ballorder
