// SdlWindow: the SDL2 display and its OpenGL ES 3.0 context. Windowed mode opens a resizable,
// high-DPI aware window; Offscreen renders the same frames through SDL's offscreen video driver
// (EGL, no window, no X server). The left mouse button also acts as touch finger 0; SDL's finger
// ids become small engine ids. One SdlWindow at a time, main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/display.h"

namespace platform {

class SdlWindow final : public Display {
public:
    // Opens the display and makes its GL context current; nullptr (and outError, naming the SDL
    // call and SDL's message) when that fails.
    static std::unique_ptr<SdlWindow> Open(const DisplayOptions& options, std::string* outError = nullptr);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    DisplayMode Mode() const override;
    int DrawableWidth() const override;
    int DrawableHeight() const override;

    using Display::PumpEvents;
    void PumpEvents(Input& input) override;

    bool QuitRequested() const override;
    std::string Lost() const override;
    void RequestQuit() override;
    bool TakeScreenshotRequest() override;
    bool TakeRedrawRequest() override;
    void ToggleFullscreen() override;

    void Present() override;

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
