// One game held at a chosen level: a throw-away data folder whose store names the level, a
// runtime with the whole game installed, the Game scene, and the built-in player driving it.
// Once the player has won the level, Frame() stores the level again and reloads it, so a benchmark
// may measure as many frames of that level as it likes. Only one LevelRun may live at a time
// (the game's data manager and event bus are process-wide).
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/autoplayer.h"
#include "app/game_install.h"
#include "platform/runtime/runtime.h"

namespace bench {

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path; }

private:
    std::string path;
};

struct LevelRunOptions {
    int32_t Level = 12;
    uint64_t Seed = 1;
    int ScreenWidth = 540;
    int ScreenHeight = 960;
};

class LevelRun {
public:
    explicit LevelRun(const LevelRunOptions& options);

    platform::Runtime& Engine() { return runtime; }
    ballorder::GameView& View() { return view; }

    // Stores the level and loads the Game scene at once (the level is built at the next frame).
    void Load();
    // One 1/60 s frame with the player's touches; throws std::runtime_error when a load fails or
    // the player gives up. Returns false when the level was won (it is then loaded again).
    bool Frame();
    // Frames until the controller has built the level.
    void UntilStarted();
    // Live balls of the level right now.
    size_t BallCount() const;
    // CPU microseconds of the runtime's part of the last Frame() (the rest is the player's).
    double LastRuntimeMicros() const { return lastRuntimeMicros; }
    // Times the level was loaded again after a win.
    int32_t Reloads() const { return reloads; }

private:
    LevelRunOptions options;
    TempFolder folder;
    ballorder::GameServices services;
    platform::Runtime runtime;
    ballorder::GameView view;
    std::ostringstream progress;
    std::unique_ptr<ballorder::Autoplayer> player;
    int32_t reloads = 0;
    double lastRuntimeMicros = 0.0;
};

}  // namespace bench
