#include "app/program.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/autoplayer.h"
#include "app/game_install.h"
#include "app/sound_output.h"
#include "app/trace_observer.h"
#include "kit/game_util.h"
#include "platform/core/log.h"
#include "platform/render/pixel_image.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/sdl/sdl_data_folder.h"
#include "platform/sdl/sdl_java_vm.h"
#include "platform/sdl/sdl_window.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/page.h"
#endif
#include "platform/services/preference_store.h"
#include "presentation/sound_module.h"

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
#ifdef __EMSCRIPTEN__
    return DisplayMode::Window;  // the page's canvas
#endif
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

// A failure of the run that ends the program with exit code 1.
class Fail : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#ifdef __EMSCRIPTEN__
// The page's animation frames come at the display's rate; sleeping would only block the page.
constexpr bool cBrowserPacesFrames = true;
#else
constexpr bool cBrowserPacesFrames = false;
#endif

// Sleeps out the rest of the frame when vsync has not already done so.
void PaceTo(int framesPerSecond, std::chrono::steady_clock::time_point frameStart) {
    if (framesPerSecond <= 0) return;
    auto frameEnd = frameStart + std::chrono::microseconds(1000000 / framesPerSecond);
    auto now = std::chrono::steady_clock::now();
    if (now < frameEnd) std::this_thread::sleep_until(frameEnd);
}

struct Display {
    std::unique_ptr<platform::Display> Window;
    std::unique_ptr<platform::Renderer> Renderer;
};

// The window or offscreen surface and its renderer; none when headless. It has to come first: it
// must be the first to start the backend's video.
Display OpenDisplay(DisplayMode mode, const CommandLine& line, const std::string& assets) {
    Display display;
    if (mode == DisplayMode::Headless) return display;
    std::string error;
    platform::DisplayOptions options;
    options.Mode = mode == DisplayMode::Offscreen ? platform::DisplayMode::Offscreen : platform::DisplayMode::Windowed;
    options.Width = line.Width;
    options.Height = line.Height;
    display.Window = platform::SdlWindow::Open(options, &error);
    if (!display.Window) throw Fail("cannot open the display: " + error);
    std::string font = FontPath(assets);
    display.Renderer = platform::Renderer::Create({.FontPath = font, .AssetsFolder = assets}, &error);
    if (!display.Renderer && font != cSystemFont) {
        // A broken font of ours should not cost the player the game.
        platform::EngineLog::Error(error + "; using " + cSystemFont);
        display.Renderer = platform::Renderer::Create({.FontPath = cSystemFont, .AssetsFolder = assets}, &error);
    }
    if (!display.Renderer) throw Fail("cannot start the renderer: " + error);
    display.Renderer->SetEffects({.Shadows = line.Looks != Effects::None, .SmoothEdges = line.Looks == Effects::All});
    return display;
}

// Renders and shows one frame; true when the screenshot asked for on the command line was written
// by it. A real window shows a frame only when it differs from the one on screen, so a settled
// board costs next to nothing.
bool RenderFrame(Display& display, platform::Runtime& runtime, const std::string& screenshot, bool lastFrame, bool onlyChanges) {
    const bool shot = display.Window->TakeScreenshotRequest();
    const bool writeLast = lastFrame && !screenshot.empty();
    if (display.Window->TakeRedrawRequest()) display.Renderer->ForgetShownFrame();
    display.Renderer->PlaceView(display.Window->DrawableWidth(), display.Window->DrawableHeight(), display.Window->View());
    if (onlyChanges && !shot && !writeLast) {
        if (!display.Renderer->RenderIfChanged(runtime)) return false;
    } else {
        display.Renderer->Render(runtime);
    }
    // Pixels are read before the swap: afterwards the back buffer is undefined.
    if (shot) {
        std::string name = "ballorder-" + std::to_string(runtime.GetTime().FrameCount()) + ".png";
        std::string error;
        if (platform::WritePng(display.Renderer->ReadPixels(), name, &error)) platform::EngineLog::Info("screenshot written to " + name);
        else platform::EngineLog::Error("cannot write the screenshot " + name + ": " + error);
    }
    if (writeLast) {
        std::string error;
        if (!platform::WritePng(display.Renderer->ReadPixels(), screenshot, &error))
            throw Fail("cannot write the screenshot " + screenshot + ": " + error);
    }
    display.Window->Present();
    display.Renderer->FramePresented();
    return writeLast;
}

// An output file written over the store or its journal would destroy the stored level.
void RefuseStoreAsOutput(const std::string& flag, const std::string& output, const std::string& dataFolder) {
    if (output.empty()) return;
    std::error_code error;
    const fs::path target = fs::weakly_canonical(output, error);
    const std::string store = platform::PreferenceStore::PathIn(dataFolder);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const fs::path file = store + suffix;
        std::error_code ignored;
        bool same = (!error && target == fs::weakly_canonical(file, ignored)) || fs::equivalent(output, file, ignored);
        if (same)
            throw Fail(flag + " " + output + " is the preference store" + (*suffix ? std::string("'s journal") : "") +
                       " (" + file.string() + "); writing there would destroy it");
    }
}

// One run of the game, advanced a frame at a time: the desktop calls Step in a loop, the browser
// once per animation frame.
class Session {
public:
    Session(const CommandLine& line, const char* executablePath)
        : line(line),
          assets(FindAssets(line, executablePath)),
          display(OpenDisplay(ChooseMode(line.Mode), line, assets)),
          window(display.Window.get()),
          services(PreparedDataFolder(line)),
          view(window ? window->View() : platform::FitView(line.Width, line.Height)),
          runtime({.AssetsFolder = assets, .Seed = line.Seed, .ScreenWidth = view.Width, .ScreenHeight = view.Height}) {
        GameUtil::ConfigureBridge(platform::PluginBridge(platform::SdlJavaVm()));
        InstallGame(runtime);
        runtime.AddModule(std::make_unique<SoundModule>(
            OpenSoundOutput(window && window->Mode() == platform::DisplayMode::Windowed, assets)));
        if (!line.Trace.empty()) trace = std::make_unique<TraceObserver>(runtime, services.Outbox(), line.Trace);
        if (line.Autoplay) player = std::make_unique<Autoplayer>(runtime, line.Levels, std::cout);
        runtime.LoadSceneNow("Game");

        frameLimit = line.Frames;
        if (!frameLimit && !window && !line.Autoplay) frameLimit = cDefaultHeadlessFrames;
        // Only a real window runs on the clock; offscreen and headless frames are exactly 1/60 s.
        realTime = window && window->Mode() == platform::DisplayMode::Windowed;
        previous = std::chrono::steady_clock::now();
    }

    // One frame; false once the run is over. Throws Fail.
    bool Step() {
        if (frameLimit && frame >= *frameLimit) return false;
        float dt = cFixedFrame;
        if (realTime) {
            auto now = std::chrono::steady_clock::now();
            dt = std::min(std::chrono::duration<float>(now - previous).count(), cLongestWindowFrame);
            previous = now;
        }
        if (window) {
            window->PumpEvents(runtime.GetInput(), runtime.GetScreen());
            if (!window->Lost().empty()) throw Fail(window->Lost());
            if (window->QuitRequested()) {
                screenshotMissed = "the window was closed before the last frame";
                return false;
            }
        }
        if (player) player->BeforeFrame();
        runtime.Frame(dt);
        if (!runtime.LoadFailure().empty()) throw Fail(runtime.LoadFailure());
        if (trace) trace->AfterFrame();
        if (player) player->AfterFrame();
        bool finished = player && player->Finished();
        if (window) {
            screenshotWritten |= RenderFrame(display, runtime, line.Screenshot, finished || (frameLimit && frame + 1 == *frameLimit), realTime);
            if (realTime && !cBrowserPacesFrames) PaceTo(runtime.GetTime().TargetFrameRate(), previous);
        }
        ++frame;
        if (finished) {
            if (!player->Failure().empty()) throw Fail("autoplay: " + player->Failure());
            return false;
        }
        return true;
    }

    // Throws Fail when --screenshot was asked for and never written.
    void Finish() const {
        if (line.Screenshot.empty() || screenshotWritten) return;
        if (!window) throw Fail("the screenshot " + line.Screenshot + " was not written: it needs --offscreen or a window");
        throw Fail("the screenshot " + line.Screenshot + " was not written: " + screenshotMissed +
                   (line.Frames == 0 ? " (--frames 0)" : ""));
    }

private:
    static std::string PreparedDataFolder(const CommandLine& line) {
        std::string dataFolder = line.DataDir.empty() ? platform::SdlDataFolder().Path() : line.DataDir;
        RefuseStoreAsOutput("--trace", line.Trace, dataFolder);
        RefuseStoreAsOutput("--screenshot", line.Screenshot, dataFolder);
        std::error_code ignored;  // the store names the folder if it cannot be used
        fs::create_directories(dataFolder, ignored);
        return dataFolder;
    }

    CommandLine line;
    std::string assets;
    Display display;  // first: it must be the first to start the backend's video
    platform::Display* window;
    GameServices services;
    // Any window or frame size shows the game's portrait view.
    platform::ViewRect view;
    platform::Runtime runtime;
    std::unique_ptr<TraceObserver> trace;
    std::unique_ptr<Autoplayer> player;
    std::optional<int64_t> frameLimit;
    bool realTime = false;
    bool screenshotWritten = false;
    std::string screenshotMissed = "no frame was drawn";
    std::chrono::steady_clock::time_point previous;
    int64_t frame = 0;
};

int Run(const CommandLine& line, const char* executablePath) {
#ifdef __EMSCRIPTEN__
    platform::web::ConnectServices();
    auto session = std::make_shared<Session>(line, executablePath);
    // The page owns the session from here on; main returns while the game goes on.
    platform::web::RunFrames([session] { return session->Step(); });
#else
    Session session(line, executablePath);
    while (session.Step()) {
    }
    session.Finish();
#endif
    return 0;
}

}  // namespace

int RunProgram(const CommandLine& line, const char* executablePath) {
    try {
        return Run(line, executablePath);
    } catch (const std::exception& e) {
        // Scene files, the store, the display: each failure says what and where in one line.
        std::cerr << "ballorder: " << e.what() << "\n";
#ifdef __EMSCRIPTEN__
        platform::web::ShowFailure(std::string("Ball Order could not start: ") + e.what());
#endif
        return 1;
    }
}

}  // namespace ballorder
