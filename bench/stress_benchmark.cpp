// 2000 of the game's balls on one wide board, headless: how the frame grows with the number of
// bodies, to set against the level-12 frame per ball.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/game_install.h"
#include "figures.h"
#include "level_run.h"
#include "platform/runtime/runtime.h"
#include "platform/core/template.h"
#include "platform/physics/box_collider.h"

namespace bench {
namespace {

constexpr int cBalls = 2000;
constexpr int cPerRow = 45;          // 45 × 45 places on the board, one layer
constexpr float cSpacing = 1.02f;    // a little more than a ball's diameter
constexpr float cDropHeight = 1.0f;  // centre height at the start; the balls land at 0.5
constexpr float cWallHeight = 1.5f;
constexpr float cWallThickness = 0.5f;
constexpr int cWarmUpFrames = 60;
constexpr int64_t cFrames = 600;

struct StepSettings {
    float FixedDeltaTime = 0.0f;
    float TimeScale = 1.0f;
};

// The step the Game scene sets at its start, so both figures run as many steps per frame.
StepSettings GameStepSettings() {
    LevelRun run({});
    run.UntilStarted();
    return {run.Engine().GetTime().FixedDeltaTime(), run.Engine().GetTime().TimeScale()};
}

// A static box, sized before its collider comes to life.
void AddBox(platform::Scene& scene, const char* name, platform::Vec3 centre, platform::Vec3 size) {
    platform::SceneObject& box = scene.CreateObject(name);
    box.SetActive(false);
    box.GetTransform().SetPosition(centre);
    box.GetTransform().SetLocalScale(size);
    box.AddComponent<platform::BoxCollider>();
    box.SetActive(true);
}

void BuildBoard(platform::Scene& scene, float inner) {
    float half = inner / 2.0f;
    float wallY = cWallHeight / 2.0f;
    float outer = inner + 2.0f * cWallThickness;
    float wallX = half + cWallThickness / 2.0f;
    AddBox(scene, "Slab", {0.0f, -0.5f, 0.0f}, {outer, 1.0f, outer});
    AddBox(scene, "WallLeft", {-wallX, wallY, 0.0f}, {cWallThickness, cWallHeight, outer});
    AddBox(scene, "WallRight", {wallX, wallY, 0.0f}, {cWallThickness, cWallHeight, outer});
    AddBox(scene, "WallFront", {0.0f, wallY, -wallX}, {inner, cWallHeight, cWallThickness});
    AddBox(scene, "WallBack", {0.0f, wallY, wallX}, {inner, cWallHeight, cWallThickness});
}

void Stress2000Balls(benchmark::State& state) {
    StepSettings steps = GameStepSettings();
    platform::Runtime runtime({.AssetsFolder = BALLORDER_BENCH_ASSETS, .Seed = 1});
    ballorder::InstallGame(runtime);
    platform::Time& time = runtime.GetTime();
    time.SetFixedDeltaTime(steps.FixedDeltaTime);
    time.SetTimeScale(steps.TimeScale);

    // The game's own ball, with all its components; it keeps its scene file alive.
    auto file = runtime.ReadSceneFile("Game");
    auto found = file->Templates.find("Ball");
    if (found == file->Templates.end()) throw std::runtime_error("the Game scene has no Ball template");
    platform::Template ball(file, &found->second, "Ball");

    platform::Scene& scene = runtime.GetScene();
    float inner = cPerRow * cSpacing + 1.0f;
    BuildBoard(scene, inner);
    float first = -(cPerRow - 1) * cSpacing / 2.0f;
    for (int i = 0; i < cBalls; ++i) {
        platform::SceneObject& made = scene.Instantiate(ball);
        float x = first + static_cast<float>(i % cPerRow) * cSpacing;
        float z = first + static_cast<float>(i / cPerRow) * cSpacing;
        made.GetTransform().SetPosition({x, cDropHeight, z});
    }
    for (int i = 0; i < cWarmUpFrames; ++i) runtime.Frame(1.0f / 60.0f);

    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        double start = ThreadCpuMicros();
        runtime.Frame(1.0f / 60.0f);
        samples.push_back(ThreadCpuMicros() - start);
    }
    double median = Median(samples);
    state.counters["median_us"] = median;
    state.counters["us_per_ball"] = median / cBalls;
    RecordFigure("stress_2000_balls_frame_us", median);
}
BENCHMARK(Stress2000Balls)->Iterations(cFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
