// Window: the desktop display (SDL2) and its OpenGL ES 3.0 context. Windowed mode opens a
// resizable, high-DPI aware window; Offscreen renders the same frames through SDL's offscreen
// video driver (EGL, no window, no X server). Headless programs make no Window at all.
// PumpEvents turns SDL's events into the engine's input with y flipped to a bottom-left origin,
// in drawable pixels; the left mouse button also acts as touch finger 0. One Window at a time,
// main thread only.
#pragma once

#include <memory>
#include <string>

namespace platform {

class Input;
class Runtime;

enum class DisplayMode { Windowed, Offscreen };

struct WindowOptions {
    DisplayMode Mode = DisplayMode::Windowed;
    int Width = 540;  // window points (drawable pixels may be more on a high-DPI screen)
    int Height = 960;
    std::string Title = "Ball Order";
    bool VSync = true;
};

class Window {
public:
    // Opens the display and makes its GL context current; nullptr (and outError, naming the SDL
    // call and SDL's message) when that fails.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* outError = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    DisplayMode Mode() const;
    // The framebuffer's size in pixels.
    int DrawableWidth() const;
    int DrawableHeight() const;

    // Reads every pending event into input. Closing the window or Escape asks to quit; F11
    // toggles full screen; F12 asks for a screenshot (and is passed on as Key::F12).
    void PumpEvents(Input& input);
    // The same, and keeps runtime's screen size equal to the drawable size.
    void PumpEvents(Runtime& runtime);

    bool QuitRequested() const;
    void RequestQuit();
    // True once per F12 press: the program writes the frame it just drew.
    bool TakeScreenshotRequest();
    void ToggleFullscreen();

    // Shows the frame drawn (swaps buffers).
    void Present();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
