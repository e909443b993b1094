/*
 * Turns a layer name into its index in an ordered list, taken from the scene file's assets when
 * they hold one and from one shared static list otherwise.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace platform {

SortingLayers::SortingLayers(std::vector<std::string> names) : names(std::move(names)) {}

const SortingLayers& SortingLayers::Defaults() {
    static const SortingLayers defaults({"Background", "Default", "Foreground", "UI"});
    return defaults;
}

const SortingLayers& SortingLayers::ForScene(const Scene& scene) {
    if (const auto& file = scene.File()) {
        if (auto layers = file->Assets.Find<SortingLayers>("sortingLayers")) return *layers;
    }
    return Defaults();
}

int SortingLayers::Rank(const std::string& name) const {
    auto it = std::find(names.begin(), names.end(), name);
    // In the default list "UI" gives 3, while an unknown "Fog" falls back to "Default" and gives
    // 1.
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    if (it == names.end()) return 0;
    return static_cast<int>(it - names.begin());
}

}  // namespace platform
