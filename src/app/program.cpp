#include "app/program.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/autoplayer.h"
#include "app/game_install.h"
#include "app/trace_observer.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/services/data_folder.h"
#include "platform/services/database_error.h"

namespace ballorder {
namespace {

namespace fs = std::filesystem;

constexpr float cFixedFrame = 1.0f / 60.0f;
// A stalled window (dragged, paused in a debugger) must not make the game leap.
constexpr float cLongestWindowFrame = 0.1f;
// Without --frames or --autoplay a headless run plays this many frames.
constexpr int64_t cDefaultHeadlessFrames = 600;

std::string FindAssets(const CommandLine& line, const char* executablePath) {
    if (!line.Assets.empty()) return line.Assets;
    std::error_code error;
    fs::path beside = fs::weakly_canonical(fs::path(executablePath), error).parent_path() / "assets";
    if (!error && fs::exists(beside / "scenes")) return beside.string();
    return BALLORDER_SOURCE_ASSETS;
}

DisplayMode ChooseMode(DisplayMode requested) {
    if (requested != DisplayMode::Auto) return requested;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland) ? DisplayMode::Window : DisplayMode::Headless;
}

constexpr const char* cSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The game's own font when it ships one, else the system's.
std::string FontPath(const std::string& assets) {
    fs::path own = fs::path(assets) / "fonts" / "DejaVuSans-Bold.ttf";
    return fs::exists(own) ? own.string() : cSystemFont;
}

class Fail : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

int RunProgram(const CommandLine& line, const char* executablePath) {
    try {
        DisplayMode mode = ChooseMode(line.Mode);
        std::string assets = FindAssets(line, executablePath);

        // The window first: it has to be the first to start SDL's video.
        std::unique_ptr<platform::Window> window;
        std::unique_ptr<platform::Renderer> renderer;
        if (mode != DisplayMode::Headless) {
            std::string error;
            platform::WindowOptions options;
            options.Mode = mode == DisplayMode::Offscreen ? platform::DisplayMode::Offscreen : platform::DisplayMode::Windowed;
            options.Width = line.Width;
            options.Height = line.Height;
            window = platform::Window::Open(options, &error);
            if (!window) throw Fail("cannot open the display: " + error);
            std::string font = FontPath(assets);
            renderer = platform::Renderer::Create({.FontPath = font, .AssetsFolder = assets}, &error);
            if (!renderer && font != cSystemFont) {
                // A broken font of ours should not cost the player the game.
                platform::EngineLog::Error(error + "; using " + cSystemFont);
                renderer = platform::Renderer::Create({.FontPath = cSystemFont, .AssetsFolder = assets}, &error);
            }
            if (!renderer) throw Fail("cannot start the renderer: " + error);
        }

        std::string dataFolder = line.DataDir.empty() ? platform::DefaultDataFolder() : line.DataDir;
        std::error_code madeFolder;
        fs::create_directories(dataFolder, madeFolder);
        GameServices services(dataFolder);

        platform::Runtime runtime({.AssetsFolder = assets,
                                   .Seed = line.Seed,
                                   .ScreenWidth = window ? window->DrawableWidth() : line.Width,
                                   .ScreenHeight = window ? window->DrawableHeight() : line.Height});
        InstallGame(runtime);
        std::unique_ptr<TraceObserver> trace;
        if (!line.Trace.empty()) trace = std::make_unique<TraceObserver>(runtime, services.Outbox(), line.Trace);
        std::unique_ptr<Autoplayer> player;
        if (line.Autoplay) player = std::make_unique<Autoplayer>(runtime, line.Levels, std::cout);
        runtime.LoadSceneNow("Game");

        std::optional<int64_t> frameLimit = line.Frames;
        if (!frameLimit && !window && !line.Autoplay) frameLimit = cDefaultHeadlessFrames;
        bool measured = window && window->Mode() == platform::DisplayMode::Windowed;
        auto last = std::chrono::steady_clock::now();
        for (int64_t frame = 0; !frameLimit || frame < *frameLimit; ++frame) {
            float dt = cFixedFrame;
            if (measured) {
                auto now = std::chrono::steady_clock::now();
                dt = std::min(std::chrono::duration<float>(now - last).count(), cLongestWindowFrame);
                last = now;
            }
            if (window) {
                window->PumpEvents(runtime);
                if (window->QuitRequested()) break;
            }
            if (player) player->BeforeFrame();
            runtime.Frame(dt);
            if (!runtime.LoadFailure().empty()) throw Fail(runtime.LoadFailure());
            if (trace) trace->AfterFrame();
            if (player) player->AfterFrame();
            if (renderer) {
                renderer->Render(runtime);
                bool last = frameLimit && frame + 1 == *frameLimit;
                if (window->TakeScreenshotRequest()) {
                    std::string shot = "ballorder-" + std::to_string(runtime.GetTime().FrameCount()) + ".png";
                    if (renderer->WritePng(shot)) platform::EngineLog::Info("screenshot written to " + shot);
                }
                if (last && !line.Screenshot.empty() && !renderer->WritePng(line.Screenshot))
                    throw Fail("cannot write the screenshot " + line.Screenshot);
                window->Present();
            }
            if (player && player->Finished()) {
                if (!player->Failure().empty()) throw Fail("autoplay: " + player->Failure());
                break;
            }
        }
        if (!line.Screenshot.empty() && !renderer) platform::EngineLog::Info("--screenshot needs --offscreen or a window; none written");
    } catch (const Fail& e) {
        std::cerr << "ballorder: " << e.what() << "\n";
        return 1;
    } catch (const platform::SceneError& e) {
        std::cerr << "ballorder: " << e.what() << "\n";
        return 1;
    } catch (const platform::DatabaseError& e) {
        std::cerr << "ballorder: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "ballorder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace ballorder
