/*
 * Asks SDL for the per-user folder, copies the path and frees SDL's buffer; a null result becomes
 * a PreferenceStoreError with SDL's reason.
 */
#include "platform/sdl/sdl_data_folder.h"

#include <SDL.h>

#include "platform/services/database_error.h"

namespace platform {

std::string SdlDataFolder::Path() const {
    char* folder = SDL_GetPrefPath("BallOrder", "ballorder");
    if (!folder) throw PreferenceStoreError("(the per-user data folder)", std::string("SDL_GetPrefPath: ") + SDL_GetError());
    std::string result = folder;
    SDL_free(folder);
    return result;
}

}  // namespace platform
