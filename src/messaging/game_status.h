// The status of the level in play. Posted as the parameter of "Game.ChangeGameStatus"; stored as a
// 32-bit integer so that an envelope holding a plain int32_t reads back as a status.
#pragma once

#include <cstdint>

namespace ballorder {

enum class GameStatus : int32_t { Playing = 0, Fail = 1, Win = 2 };

}  // namespace ballorder
