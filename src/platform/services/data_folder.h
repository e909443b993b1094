// Where the game keeps its files when no --data-dir is given.
#pragma once

#include <string>

namespace platform {

// SDL's per-user folder for organisation "BallOrder" and application "ballorder", created if
// missing, with a trailing separator. Throws PreferenceStoreError when SDL cannot give one.
std::string DefaultDataFolder();

}  // namespace platform
