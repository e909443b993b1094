// Headless figures of level 12 played by the built-in player: the frame, the bare simulation of
// the same bodies, and the scene load.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "figures.h"
#include "level_run.h"
#include "platform/physics/default_bullet_copy.h"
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

// After a frame of the samplers below: the level was won and loaded again, no sample is due, or
// a sample is due and it is the first or the second kind's turn.
enum class Turn { Reloaded, None, First, Second };

// Plays one frame of the level with the benchmark's timer paused; frames counts those played.
Turn PlayFrame(benchmark::State& state, LevelRun& run, int64_t& frames) {
    state.PauseTiming();
    const bool stayed = run.Frame();
    if (!stayed) Prepare(run);
    state.ResumeTiming();
    if (!stayed) return Turn::Reloaded;
    ++frames;
    if (frames % cFramesPerBareSample != 0) return Turn::None;
    return frames % (2 * cFramesPerBareSample) == 0 ? Turn::First : Turn::Second;
}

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
        int64_t stepsBefore = world.StepCount();
        Turn turn = PlayFrame(state, run, frames);
        if (turn == Turn::Reloaded) continue;
        steps += world.StepCount() - stepsBefore;
        if (turn == Turn::None) continue;
        float dt = run.Engine().GetTime().FixedDeltaTime();
        bool bareTurn = turn == Turn::First;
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

// Our physics against Bullet as it comes: the same level, and after every few frames, by turns,
// one step of the engine's whole physics stage and one step of a copy of the same bodies in a
// bare Bullet world of Bullet's default collision configuration (made and warmed untimed).
void DefaultBulletLevel12(benchmark::State& state) {
    LevelRun run({});
    Prepare(run);
    platform::PhysicsWorld& world = *run.Engine().Module<platform::PhysicsWorld>();
    std::vector<double> ours;
    std::vector<double> bullet;
    int64_t frames = 0;
    for (auto _ : state) {
        Turn turn = PlayFrame(state, run, frames);
        if (turn != Turn::First && turn != Turn::Second) continue;
        float dt = run.Engine().GetTime().FixedDeltaTime();
        if (turn == Turn::First) {
            platform::DefaultBulletCopy copy(world, dt);
            double start = ThreadCpuMicros();
            copy.Step(dt);
            bullet.push_back(ThreadCpuMicros() - start);
        } else {
            double start = ThreadCpuMicros();
            world.FixedStep(dt);
            ours.push_back(ThreadCpuMicros() - start);
        }
    }
    state.counters["our_step_us"] = Median(ours);
    state.counters["default_bullet_step_us"] = Median(bullet);
    if (Median(bullet) > 0.0) RecordFigure("physics_vs_default_bullet_ratio", Median(ours) / Median(bullet));
    RecordDiagnostic("default_bullet_step_us_level12", Median(bullet));
    RecordDiagnostic("our_physics_step_us_level12", Median(ours));
}
BENCHMARK(DefaultBulletLevel12)->Iterations(cLevelFrames)->Unit(benchmark::kMicrosecond);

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
