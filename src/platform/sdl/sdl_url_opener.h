// Opens URLs through SDL_OpenURL (on Linux: xdg-open run directly, never through a shell).
// A refusal is logged as one error line with SDL's reason.
#pragma once

#include "platform/backend/url_opener.h"

namespace platform {

class SdlUrlOpener final : public UrlOpener {
public:
    bool OpenUrl(const std::string& url) override;
};

}  // namespace platform
