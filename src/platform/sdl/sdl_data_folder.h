// SDL's per-user folder for organisation "BallOrder" and application "ballorder".
#pragma once

#include "platform/backend/data_folder.h"

namespace platform {

class SdlDataFolder final : public DataFolder {
public:
    std::string Path() const override;
};

}  // namespace platform
