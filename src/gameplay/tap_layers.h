// The physics layers a tap looks for, as the game scene names them in its physicsLayers: free
// and tubed balls, and the tube. The game's ray casts, the built-in player and the tests use these.
#pragma once

namespace ballorder {

inline constexpr const char* BallLayer = "Ball";
inline constexpr const char* TubeLayer = "Tube";

}  // namespace ballorder
