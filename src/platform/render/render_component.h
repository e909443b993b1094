// RenderComponent: what every renderer on a scene object shares: an enabled switch and its place
// among transparent renderers (sorting layer by name, order within the layer; see
// sorting_layers.h). A renderer draws while it is enabled and its object is active.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace platform {

class RenderComponent : public Component {
public:
    // Scene fields.
    bool enabled = true;
    std::string sortingLayer = "Default";
    int32_t sortingOrder = 0;

    void SetSortingLayer(const std::string& name) { sortingLayer = name; }
    const std::string& GetSortingLayer() const { return sortingLayer; }
    void SetSortingOrder(int32_t order) { sortingOrder = order; }
    int32_t GetSortingOrder() const { return sortingOrder; }

    bool IsVisible() const { return enabled && Object().IsActiveInHierarchy() && !Object().IsPendingDestroy(); }
};

}  // namespace platform
