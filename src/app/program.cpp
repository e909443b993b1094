#include "app/program.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/component_types.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace ballorder {
namespace {

namespace fs = std::filesystem;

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

}  // namespace

int RunProgram(const CommandLine& line, const char* executablePath) {
    platform::RuntimeOptions options;
    options.AssetsFolder = FindAssets(line, executablePath);
    options.Seed = line.Seed;
    options.ScreenWidth = line.Width;
    options.ScreenHeight = line.Height;
    DisplayMode mode = ChooseMode(line.Mode);
    (void)mode;

    try {
        platform::Runtime runtime(options);
        RegisterComponentTypes(runtime.Registry());
        runtime.LoadSceneNow("Game");
        const float dt = 1.0f / 60.0f;
        int64_t frames = line.Frames.value_or(600);
        for (int64_t frame = 0; frame < frames; ++frame) {
            runtime.Frame(dt);
            if (!runtime.LoadFailure().empty()) {
                std::cerr << "ballorder: " << runtime.LoadFailure() << "\n";
                return 1;
            }
        }
    } catch (const platform::SceneError& e) {
        std::cerr << "ballorder: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "ballorder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace ballorder
