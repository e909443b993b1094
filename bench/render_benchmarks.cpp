// Rendering through the offscreen display at 540 × 960: the Game scene in the middle of level 12,
// without effects and with shadows and smooth edges, against the floor of clearing and presenting
// only. The two are taken by turns in one loop, so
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

    // Each frame is drawn with every mix of effects, and the floor, by turns.
    struct Variant {
        const char* Name;
        platform::RenderEffects Effects;
        std::vector<double> Ms;
    };
    std::vector<Variant> variants{{"plain", {.Shadows = false, .SmoothEdges = false}, {}},
                                  {"shadows", {.Shadows = true, .SmoothEdges = false}, {}},
                                  {"smooth_edges", {.Shadows = false, .SmoothEdges = true}, {}},
                                  {"effects", {.Shadows = true, .SmoothEdges = true}, {}}};
    std::vector<double> floor;
    std::vector<double> sceneOnly;
    std::vector<double> drawCalls;
    const std::vector<platform::UiDrawItem> noCanvas;
    for (auto _ : state) {
        state.PauseTiming();
        run->Frame();
        state.ResumeTiming();
        for (Variant& variant : variants) {
            renderer->SetEffects(variant.Effects);
            double start = WallMicros();
            renderer->Render(engine);
            Finish(*window);
            variant.Ms.push_back((WallMicros() - start) / 1000.0);
            if (variant.Effects.Shadows && variant.Effects.SmoothEdges) drawCalls.push_back(renderer->DrawCalls());
        }
        double start = WallMicros();
        renderer->RenderClear(engine, clear);
        Finish(*window);
        double cleared = WallMicros();
        floor.push_back((cleared - start) / 1000.0);
        renderer->SetEffects({.Shadows = false, .SmoothEdges = false});
        renderer->Render(engine, noCanvas);
        Finish(*window);
        sceneOnly.push_back((WallMicros() - cleared) / 1000.0);
    }
    const double floorMs = Median(floor);
    const double plainMs = Median(variants[0].Ms);
    const double effectsMs = Median(variants[3].Ms);
    state.counters["frame_ms"] = plainMs;
    state.counters["effects_ms"] = effectsMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["draw_calls"] = Median(drawCalls);
    RecordFigure("render_frame_ms_offscreen", plainMs);
    RecordFigure("render_floor_ms_offscreen", floorMs);
    RecordFigure("render_ratio", plainMs / floorMs);
    RecordFigure("render_ratio_effects", effectsMs / floorMs);
    RecordFigure("draw_calls_level12", Median(drawCalls));
    RecordDiagnostic("render_effects_ms_offscreen", effectsMs);
    for (const Variant& variant : variants) {
        RecordDiagnostic(std::string("render_ratio_") + variant.Name, Median(variant.Ms) / floorMs);
    }
    RecordDiagnostic("render_scene_without_ui_ms", Median(sceneOnly));
    // The game goes before the renderer and the display it drew with.
    run.reset();
}
BENCHMARK(RenderLevel12)->Iterations(cFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
