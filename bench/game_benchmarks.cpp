// Headless figures of level 12 played by the built-in player: the frame, the bare simulation of
// the same bodies, and the scene load.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "figures.h"
#include "level_run.h"
#include "platform/physics/physics_world.h"

namespace bench {
namespace {

// One second of the level before measuring: the balls have landed and the player is at work.
constexpr int cWarmUpFrames = 60;
// About as long as the player needs for level 12, so the figure covers the whole level.
constexpr int64_t cLevelFrames = 2400;
// The bare step is taken after every third frame: often enough for a steady median, rarely
// enough that the extra steps leave the level much as the player plays it.
constexpr int cFramesPerBareSample = 3;
constexpr int64_t cSceneLoads = 40;

void Prepare(LevelRun& run) {
    run.UntilStarted();
    for (int i = 0; i < cWarmUpFrames; ++i) run.Frame();
}

void FrameLevel12(benchmark::State& state) {
    LevelRun run({});
    Prepare(run);
    platform::PhysicsWorld& world = *run.Engine().Module<platform::PhysicsWorld>();
    std::vector<double> samples;
    std::vector<double> runtimeOnly;
    samples.reserve(static_cast<size_t>(state.max_iterations));
    runtimeOnly.reserve(static_cast<size_t>(state.max_iterations));
    double ballSum = 0.0;
    int64_t steps = 0;
    for (auto _ : state) {
        int64_t stepsBefore = world.StepCount();
        double start = ThreadCpuMicros();
        bool stayed = run.Frame();
        double spent = ThreadCpuMicros() - start;
        if (!stayed) {
            // The level was won and loaded again: its first frames are the scene load's.
            state.PauseTiming();
            Prepare(run);
            state.ResumeTiming();
            continue;
        }
        samples.push_back(spent);
        runtimeOnly.push_back(run.LastRuntimeMicros());
        steps += world.StepCount() - stepsBefore;
        ballSum += static_cast<double>(run.BallCount());
    }
    double frames = static_cast<double>(samples.size());
    double median = Median(samples);
    state.counters["median_us"] = median;
    state.counters["balls"] = ballSum / frames;
    state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
    state.counters["reloads"] = run.Reloads();
    RecordFigure("frame_us_level12", median);
    RecordDiagnostic("frame_us_level12_runtime_only", Median(runtimeOnly));
    RecordDiagnostic("level12_balls", ballSum / frames);
    RecordDiagnostic("level12_steps_per_frame", static_cast<double>(steps) / frames);
}
BENCHMARK(FrameLevel12)->Iterations(cLevelFrames)->Unit(benchmark::kMicrosecond);

// The same level played the same way; after every few frames one extra step is timed, by turns
// of the bare simulation (no pose exchange) and of the engine's whole physics stage, so both see
// the bodies as the game has them at that moment.
void BarePhysicsLevel12(benchmark::State& state) {
    LevelRun run({});
    Prepare(run);
    platform::PhysicsWorld& world = *run.Engine().Module<platform::PhysicsWorld>();
    std::vector<double> bare;
    std::vector<double> engine;
    int64_t frames = 0;
    int64_t steps = 0;
    double bodySum = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        int64_t stepsBefore = world.StepCount();
        bool stayed = run.Frame();
        if (!stayed) {
            Prepare(run);
            state.ResumeTiming();
            continue;
        }
        ++frames;
        steps += world.StepCount() - stepsBefore;
        bool sample = frames % cFramesPerBareSample == 0;
        bool bareTurn = frames % (2 * cFramesPerBareSample) == 0;
        float dt = run.Engine().GetTime().FixedDeltaTime();
        state.ResumeTiming();
        if (!sample) continue;
        double start = ThreadCpuMicros();
        if (bareTurn) {
            world.StepSimulationOnly(dt);
        } else {
            world.FixedStep(dt);
        }
        double spent = ThreadCpuMicros() - start;
        (bareTurn ? bare : engine).push_back(spent);
        bodySum += static_cast<double>(world.BodyCount());
    }
    size_t sampleCount = bare.size() + engine.size();
    double stepsPerFrame = static_cast<double>(steps) / static_cast<double>(frames);
    double bareFrame = Median(bare) * stepsPerFrame;
    double engineFrame = Median(engine) * stepsPerFrame;
    state.counters["bare_step_us"] = Median(bare);
    state.counters["engine_step_us"] = Median(engine);
    state.counters["bodies"] = bodySum / static_cast<double>(sampleCount);
    RecordFigure("bare_physics_us_level12", bareFrame);
    // What our physics layer costs over Bullet alone: the engine's step (pose exchange both ways,
    // then the same Bullet step) against the bare step of the same bodies, in the same run.
    if (bareFrame > 0.0) RecordFigure("physics_overhead_ratio", engineFrame / bareFrame);
    RecordDiagnostic("engine_physics_us_level12", engineFrame);
    RecordDiagnostic("level12_bodies", bodySum / static_cast<double>(sampleCount));
}
BENCHMARK(BarePhysicsLevel12)->Iterations(cLevelFrames)->Unit(benchmark::kMicrosecond);

// Loading the Game scene with level 12 stored, and its first frame, which builds the level.
void SceneLoad(benchmark::State& state) {
    LevelRun run({});
    Prepare(run);
    platform::Runtime& engine = run.Engine();
    std::vector<double> total;
    std::vector<double> fileOnly;
    for (auto _ : state) {
        double start = WallMicros();
        engine.LoadSceneNow("Game");
        double loaded = WallMicros();
        run.Frame();
        double built = WallMicros();
        total.push_back((built - start) / 1000.0);
        fileOnly.push_back((loaded - start) / 1000.0);
        state.PauseTiming();
        if (!run.View().Started()) state.SkipWithError("the level did not start at its first frame");
        state.ResumeTiming();
    }
    state.counters["load_ms"] = Median(fileOnly);
    state.counters["load_and_build_ms"] = Median(total);
    RecordFigure("scene_load_ms", Median(total));
    RecordDiagnostic("scene_load_file_only_ms", Median(fileOnly));
}
BENCHMARK(SceneLoad)->Iterations(cSceneLoads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
