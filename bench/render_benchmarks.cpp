// Rendering through the offscreen display at 540 × 960: the Game scene in the middle of level 12
// against the floor of clearing and presenting only. The two are taken by turns in one loop, so
// their ratio is not skewed by what else the machine is doing.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "figures.h"
#include "level_run.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_window.h"

namespace bench {
namespace {

constexpr int cWidth = 540;
constexpr int cHeight = 960;
// Ten seconds into the level: cards done and balls gone, others still to come.
constexpr int cFramesToMidLevel = 600;
constexpr int64_t cFrames = 300;

// Until the frame is really drawn, and shown.
void Finish(platform::Display& window) {
    glFinish();
    window.Present();
}

void RenderLevel12(benchmark::State& state) {
    std::string error;
    // The display first: it has to be the first to start SDL's video.
    auto window = platform::SdlWindow::Open(
        {.Mode = platform::DisplayMode::Offscreen, .Width = cWidth, .Height = cHeight, .VSync = false}, &error);
    if (!window) {
        state.SkipWithError(("cannot open the offscreen display: " + error).c_str());
        return;
    }
    platform::RendererOptions options;
    options.AssetsFolder = BALLORDER_BENCH_ASSETS;
    auto renderer = platform::Renderer::Create(options, &error);
    if (!renderer) {
        state.SkipWithError(("cannot start the renderer: " + error).c_str());
        return;
    }
    auto run = std::make_unique<LevelRun>(
        LevelRunOptions{.ScreenWidth = window->DrawableWidth(), .ScreenHeight = window->DrawableHeight()});
    run->UntilStarted();
    for (int i = 0; i < cFramesToMidLevel; ++i) run->Frame();
    platform::Runtime& engine = run->Engine();
    platform::Color clear = platform::Color{0.0f, 0.0f, 0.0f, 1.0f};
    if (platform::Camera* camera = run->View().MainCamera()) clear = camera->backgroundColor;

    std::vector<double> frame;
    std::vector<double> floor;
    std::vector<double> sceneOnly;
    std::vector<double> drawCalls;
    const std::vector<platform::UiDrawItem> noCanvas;
    for (auto _ : state) {
        state.PauseTiming();
        run->Frame();
        state.ResumeTiming();
        double start = WallMicros();
        renderer->Render(engine);
        Finish(*window);
        double drawn = WallMicros();
        drawCalls.push_back(renderer->DrawCalls());
        renderer->RenderClear(engine, clear);
        Finish(*window);
        double cleared = WallMicros();
        renderer->Render(engine, noCanvas);
        Finish(*window);
        sceneOnly.push_back((WallMicros() - cleared) / 1000.0);
        frame.push_back((drawn - start) / 1000.0);
        floor.push_back((cleared - drawn) / 1000.0);
    }
    state.counters["frame_ms"] = Median(frame);
    state.counters["floor_ms"] = Median(floor);
    state.counters["draw_calls"] = Median(drawCalls);
    RecordFigure("render_frame_ms_offscreen", Median(frame));
    RecordFigure("render_floor_ms_offscreen", Median(floor));
    RecordFigure("render_ratio", Median(frame) / Median(floor));
    RecordFigure("draw_calls_level12", Median(drawCalls));
    RecordDiagnostic("render_scene_without_ui_ms", Median(sceneOnly));
    // The game goes before the renderer and the display it drew with.
    run.reset();
}
BENCHMARK(RenderLevel12)->Iterations(cFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
