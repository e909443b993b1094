// Sorting layers: the named groups that order transparent renderers (sprites, text meshes) back to
// front; a renderer draws after every renderer of an earlier layer and, within its layer, after
// those of lower order. A scene file may list its layers in a "sortingLayers" section; otherwise
// the fixed list "Background", "Default", "Foreground", "UI" applies.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Scene;

class SortingLayers {
public:
    explicit SortingLayers(std::vector<std::string> names);

    // "Background", "Default", "Foreground", "UI".
    static const SortingLayers& Defaults();
    // The loaded scene file's layers, or the defaults.
    static const SortingLayers& ForScene(const Scene& scene);

    // The layer's place in the list. A name not in the list ranks as "Default" (or first when
    // the list has no "Default"), as an unnamed layer would.
    int Rank(const std::string& name) const;
    const std::vector<std::string>& Names() const { return names; }

private:
    std::vector<std::string> names;
};

}  // namespace platform
