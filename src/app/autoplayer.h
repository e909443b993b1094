// The built-in player (--autoplay): plays as a person would, only through touches on screen
// pixels fed into the same input snapshot a finger fills. It reads the shown card and where the
// free balls are on screen, taps a ball of the next colour whose tap ray really reaches it first,
// waits for the judgement and the clearing, pops when it must, and presses the finish dialog's
// button through the UI. It never calls gameplay operations.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/game_view.h"

namespace ballorder {

class Autoplayer {
public:
    // Seconds of game time a level may take before the player gives up.
    static constexpr double cLevelTimeLimit = 300.0;

    // levelsToWin: stop once that many levels were won and the next one was entered.
    Autoplayer(platform::Runtime& runtime, std::optional<int32_t> levelsToWin, std::ostream& progress);

    // Before a frame: queues this frame's touch events.
    void BeforeFrame();
    // After a frame: follows the level's progress.
    void AfterFrame();

    bool Finished() const { return finished; }
    // Empty unless a level could not be won; then the level and the reason.
    const std::string& Failure() const { return failure; }
    int32_t LevelsWon() const { return levelsWon; }

private:
    enum class Hand { Free, Holding, Released };

    void Decide();
    // The pixel whose tap ray meets ball first and the tube not at all, if any.
    std::optional<platform::Vec2> ReachablePixel(const Ball& ball) const;
    std::optional<platform::Vec2> TubePixel() const;
    bool TapReaches(platform::Vec2 pixel, const Ball* ball, bool wantTube) const;
    void Tap(platform::Vec2 pixel, int holdFrames);

    platform::Runtime& runtime;
    GameView view;
    std::optional<int32_t> levelsToWin;
    std::ostream& progress;

    platform::Ref<GameController> controller;
    double levelStart = 0.0;
    int64_t judgementsSeen = 0;
    int32_t wrongJudgements = 0;
    bool reportedWin = false;
    int32_t levelsWon = 0;
    bool finished = false;
    std::string failure;

    Hand hand = Hand::Free;
    platform::Vec2 pixel{0.0f};
    int holdFramesLeft = 0;
    int waitFrames = 0;          // frames to let pass before the next decision
    double stuckSince = -1.0;    // game time since no ball of the needed colour could be reached
    std::string lastDifficulty;  // for the failure message
};

}  // namespace ballorder
