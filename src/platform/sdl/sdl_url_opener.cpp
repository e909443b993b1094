/*
 * Hands the URL to SDL and turns its zero-for-success result into true, logging any failure.
 */
#include "platform/sdl/sdl_url_opener.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace platform {

bool SdlUrlOpener::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    EngineLog::Error("SDL_OpenURL(" + url + "): " + SDL_GetError());
    return false;
}

}  // namespace platform
