// Named assets of one loaded scene file (materials, say), made by the engine modules that read
// the file's sections and looked up by field readers. Typed by the asset's C++ type.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace platform {

class SceneAssets {
public:
    template <class T>
    void Add(const std::string& name, std::shared_ptr<T> asset) {
        assets[Key{std::type_index(typeid(T)), name}] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<T> Find(const std::string& name) const {
        auto it = assets.find(Key{std::type_index(typeid(T)), name});
        return it == assets.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::map<Key, std::shared_ptr<void>> assets;
};

}  // namespace platform
