// Display: where frames are shown and input events come from. A backend (src/platform/sdl/)
// implements it for a window or an offscreen surface with a current GL ES 3.0 context; headless
// programs have none. Events become the engine's input with a bottom-left origin, in drawable
// pixels from the game view's corner. Main thread only.
#pragma once

#include <string>

#include "platform/core/screen.h"

namespace platform {

class Input;

enum class DisplayMode { Windowed, Offscreen };

struct DisplayOptions {
    DisplayMode Mode = DisplayMode::Windowed;
    int Width = 540;  // window points (drawable pixels may be more on a high-DPI screen)
    int Height = 960;
    std::string Title = "Ball Order";
    bool VSync = true;
};

class Display {
public:
    virtual ~Display() = default;

    virtual DisplayMode Mode() const = 0;
    // The framebuffer's size in pixels.
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;

    // Reads every pending event into input. Closing the window or Escape asks to quit; F11
    // toggles full screen; F12 asks for a screenshot (and is passed on as Key::F12).
    virtual void PumpEvents(Input& input) = 0;
    // The game's view in the drawable (see FitView); event positions are relative to it.
    ViewRect View() const { return FitView(DrawableWidth(), DrawableHeight()); }
    // The same, and keeps screen equal to the view's size, read afresh from the drawable.
    void PumpEvents(Input& input, Screen& screen) {
        PumpEvents(input);
        const ViewRect view = View();
        screen.Width = view.Width;
        screen.Height = view.Height;
    }

    virtual bool QuitRequested() const = 0;
    // Empty while the display works; why, once it was taken away from outside (the window
    // destroyed by another program). The program then ends.
    virtual std::string Lost() const { return {}; }
    virtual void RequestQuit() = 0;
    // True once per F12 press: the program writes the frame it just drew.
    virtual bool TakeScreenshotRequest() = 0;
    // True once after the window lost what it showed (exposed, resized, restored): the next
    // frame must be drawn even if nothing in it changed.
    virtual bool TakeRedrawRequest() = 0;
    virtual void ToggleFullscreen() = 0;

    // Shows the frame drawn (swaps buffers).
    virtual void Present() = 0;
};

}  // namespace platform
