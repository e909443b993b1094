// GameAnalysis: the game's adapter to the publisher's analytics kit — one game-started report per
// level start and one game-finished report per win, both carrying the stored level number. One
// process-wide instance that outlives scene reloads; the program attaches the kit. Main thread only.
#pragma once

#include <memory>

namespace platform {
class AnalyticsKit;
}

namespace ballorder {

class GameAnalysis {
public:
    static GameAnalysis& Instance();

    // The kit every report goes to; nullptr detaches it (reports are then dropped, logged once).
    void AttachKit(std::shared_ptr<platform::AnalyticsKit> kit);

    // Game-started with [levelIndex as decimal text].
    void OnLevelStart(int levelIndex);
    // Game-finished with [completed true, score 100, levelIndex as decimal text, no properties].
    void OnLevelFinish(int levelIndex);

private:
    GameAnalysis() = default;

    std::shared_ptr<platform::AnalyticsKit> kit;
    bool reportedMissingKit = false;
    bool reportedRefusal = false;
};

}  // namespace ballorder
