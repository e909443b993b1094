// DataFolder: where the game keeps its files when no --data-dir is given. Each backend gives
// its platform's per-user folder.
#pragma once

#include <string>

namespace platform {

class DataFolder {
public:
    virtual ~DataFolder() = default;
    // The folder, created if missing, with a trailing separator. Throws PreferenceStoreError
    // when the platform cannot give one.
    virtual std::string Path() const = 0;
};

}  // namespace platform
