#include "level_run.h"

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "figures.h"
#include "kit/game_data_manager.h"
#include "platform/services/preference_store.h"

namespace bench {
namespace {

constexpr float cFrame = 1.0f / 60.0f;
// A level that has not started after this many frames is broken.
constexpr int cFramesToStart = 120;

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ballorder-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

LevelRun::LevelRun(const LevelRunOptions& options)
    : options(options),
      services(folder.Path()),
      runtime({.AssetsFolder = BALLORDER_BENCH_ASSETS,
               .Seed = options.Seed,
               .ScreenWidth = options.ScreenWidth,
               .ScreenHeight = options.ScreenHeight}),
      view(runtime) {
    ballorder::InstallGame(runtime);
    Load();
}

void LevelRun::Load() {
    services.Store().SetInt(ballorder::GameDataManager::DataKey::NextLevel, options.Level);
    // A fresh player: the old one would count the reload as a level change.
    player = std::make_unique<ballorder::Autoplayer>(runtime, std::nullopt, progress);
    runtime.LoadSceneNow("Game");
}

bool LevelRun::Frame() {
    player->BeforeFrame();
    double start = ThreadCpuMicros();
    runtime.Frame(cFrame);
    lastRuntimeMicros = ThreadCpuMicros() - start;
    if (!runtime.LoadFailure().empty()) throw std::runtime_error(runtime.LoadFailure());
    player->AfterFrame();
    if (!player->Failure().empty()) throw std::runtime_error("autoplay: " + player->Failure());
    if (!view.Won()) return true;
    // Back to the start of the level rather than through the finish dialog to the next one.
    ++reloads;
    Load();
    return false;
}

void LevelRun::UntilStarted() {
    for (int i = 0; i < cFramesToStart && !view.Started(); ++i) Frame();
    if (!view.Started()) throw std::runtime_error("the level did not start");
}

size_t LevelRun::BallCount() const {
    // Counted straight from the controller: the view's ball list costs more than a frame.
    ballorder::GameController* game = view.Controller();
    if (!game) return 0;
    size_t live = 0;
    for (const auto& ball : game->FieldBalls) {
        if (ball && !ball->Object().IsPendingDestroy()) ++live;
    }
    return live;
}

}  // namespace bench
