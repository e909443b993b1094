// GameWatch: what happened in the game since the last look, read from the controller's public
// state only (as the trace reads it): pushes, pops, shakes, judgements, balls landing in the
// tube, the end of a clearing, the win and the confetti. Each effect keeps its own watch and
// looks once a frame; nothing here changes the game.
#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/game_controller.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace ballorder {

struct GameHappenings {
    int Pushes = 0;
    int Pops = 0;
    int Shakes = 0;
    bool Right = false;
    bool Wrong = false;
    std::vector<size_t> WrongSlots;  // card slots (0 bottom) the tube did not match
    std::vector<int> LandedSlots;    // tube slots (1 bottom) a ball has just come to rest in
    bool Cleared = false;            // a right order's balls are gone
    bool Won = false;
    bool Confetti = false;
};

class GameWatch {
public:
    // The scene's controller, looked up again only once gone.
    GameController* Controller(platform::Scene& scene);
    // Compares with the last look. The first look of a controller reports nothing.
    GameHappenings Look(platform::Scene& scene);

private:
    struct Falling {
        platform::Ref<Ball> Body;
        bool Dropping = false;
    };
    platform::Ref<GameController> controller;
    bool seenOnce = false;
    TubeActivity activity;
    bool clearing = false;
    bool won = false;
    bool confetti = false;
    std::vector<Falling> tube;
};

}  // namespace ballorder
