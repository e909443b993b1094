#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/sdl/x11_errors.h"
#include "platform/sdl/x11_window.h"

namespace platform {

struct SdlWindow::Impl {
    DisplayMode mode = DisplayMode::Windowed;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool quit = false;
    bool screenshot = false;
    bool redraw = true;
    bool mouseTouching = false;          // the left button is down and acts as finger 0
    std::map<SDL_FingerID, int> fingers;  // SDL's finger ids to small engine ids
    // The sizes the window really has, read afresh on every pump and full-screen change: after a
    // full-screen change SDL's own can be the display's while the window kept its size.
    int windowWidth = 0, windowHeight = 0;      // points, as mouse events give them
    int drawableWidth = 0, drawableHeight = 0;  // pixels
    // Full screen that this window made itself (no window manager did), and where it came from.
    bool coversDisplay = false;
    SDL_Rect windowed{};

    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void ReadSizes() {
        // X11 windows have as many points as pixels.
        if (ReadX11WindowSize(window, &drawableWidth, &drawableHeight)) {
            windowWidth = drawableWidth;
            windowHeight = drawableHeight;
            return;
        }
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    }

    // Drawable pixels (bottom-left origin) to pixels of the game's view.
    Vec2 InView(Vec2 drawable) const {
        const ViewRect view = FitView(drawableWidth, drawableHeight);
        return drawable - Vec2(static_cast<float>(view.X), static_cast<float>(view.Y));
    }
    // Window points (top-left origin) to view pixels (bottom-left origin), at pixel centres.
    Vec2 FromWindow(int x, int y) const {
        const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
        const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
        return InView(Vec2((static_cast<float>(x) + 0.5f) * sx, static_cast<float>(drawableHeight) - (static_cast<float>(y) + 0.5f) * sy));
    }
    // Touch coordinates are 0..1 of the window, top-left origin.
    Vec2 FromTouch(float x, float y) const {
        return InView(Vec2(x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)));
    }

    // Without a window manager to ask, full screen is this window laid over its display, no
    // frame, and back to its old place and size after.
    void CoverDisplay(bool cover) {
        if (cover) {
            SDL_Rect display{};
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) {
                EngineLog::Error(std::string("window: no full screen: SDL_GetDisplayBounds failed: ") + SDL_GetError());
                return;
            }
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            windowed.w = windowWidth;
            windowed.h = windowHeight;
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
            SDL_RaiseWindow(window);
        } else {
            SDL_SetWindowSize(window, windowed.w, windowed.h);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
            SDL_SetWindowBordered(window, SDL_TRUE);
        }
        coversDisplay = cover;
    }
    bool IsFingerInUse(int id) const {
        for (const auto& [sdlId, engineId] : fingers) {
            if (engineId == id) return true;
        }
        return false;
    }
    // The engine id of an SDL finger; a new finger takes the lowest id free (0 is the mouse's
    // while its left button is down). -1 for an unknown finger when not creating.
    int FingerId(SDL_FingerID sdlId, bool create) {
        auto it = fingers.find(sdlId);
        if (it != fingers.end()) return it->second;
        if (!create) return -1;
        for (int id = 0;; ++id) {
            if ((id == 0 && mouseTouching) || IsFingerInUse(id)) continue;
            fingers[sdlId] = id;
            return id;
        }
    }
};

namespace {

int MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Lower-case ASCII for printable keys, Key codes for the named ones, -1 for the rest.
int EngineKey(SDL_Keycode key) {
    if (key == SDLK_ESCAPE) return Key::Escape;
    if (key == SDLK_F12) return Key::F12;
    if (key >= 32 && key < 127) return (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key;
    return -1;
}

}  // namespace

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

std::unique_ptr<SdlWindow> SdlWindow::Open(const DisplayOptions& options, std::string* outError) {
    auto fail = [&](const std::string& call) -> std::unique_ptr<SdlWindow> {
        if (outError) *outError = call + " failed: " + SDL_GetError();
        return nullptr;
    };
    // The driver is chosen when video starts; windowed mode goes back to the environment's choice.
    if (options.Mode == DisplayMode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Before video starts: SDL keeps the handlers it finds and puts them back when it stops, so
    // they also hear what goes wrong while the window is taken down.
    if (options.Mode == DisplayMode::Windowed) WatchX11Errors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL_InitSubSystem(video)");
    auto impl = std::make_unique<Impl>();
    impl->mode = options.Mode;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.Mode == DisplayMode::Windowed) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    impl->window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                    options.Height, flags);
    if (!impl->window) return fail("SDL_CreateWindow");
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) return fail("SDL_GL_CreateContext (OpenGL ES 3.0)");
    if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0) return fail("SDL_GL_MakeCurrent");
    if (options.Mode == DisplayMode::Windowed && SDL_GL_SetSwapInterval(options.VSync ? 1 : 0) != 0) {
        EngineLog::Info(std::string("window: no vsync: ") + SDL_GetError());
    }
    int depthBits = 0;
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits < 16) {
        EngineLog::Error("window: the framebuffer has no depth buffer; meshes may draw in the wrong order");
    }
    impl->ReadSizes();
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

DisplayMode SdlWindow::Mode() const { return impl->mode; }

int SdlWindow::DrawableWidth() const { return impl->drawableWidth; }
int SdlWindow::DrawableHeight() const { return impl->drawableHeight; }

void SdlWindow::PumpEvents(Input& input) {
    impl->ReadSizes();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: impl->quit = true; break;
            case SDL_WINDOWEVENT:
                impl->ReadSizes();
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: impl->quit = true; break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: impl->redraw = true; break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN: {
                if (event.key.repeat) break;
                const SDL_Keycode key = event.key.keysym.sym;
                if (key == SDLK_ESCAPE) impl->quit = true;
                if (key == SDLK_F11) ToggleFullscreen();
                if (key == SDLK_F12) impl->screenshot = true;
                if (int code = EngineKey(key); code >= 0) input.PushKeyDown(code);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touch screens also send synthetic mouse events; the finger events carry them.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                const int button = MouseButton(event.button.button);
                if (button < 0) break;
                const Vec2 at = impl->FromWindow(event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    input.PushMouseDown(button, at);
                    if (button == 0 && !impl->mouseTouching && !impl->IsFingerInUse(0)) {
                        impl->mouseTouching = true;
                        input.PushTouchDown(0, at);
                    }
                } else {
                    input.PushMouseUp(button, at);
                    if (button == 0 && impl->mouseTouching) {
                        impl->mouseTouching = false;
                        input.PushTouchUp(0, at);
                    }
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vec2 at = impl->FromWindow(event.motion.x, event.motion.y);
                input.PushMouseMove(at);
                if (impl->mouseTouching) input.PushTouchMove(0, at);
                break;
            }
            case SDL_FINGERDOWN: {
                const int id = impl->FingerId(event.tfinger.fingerId, true);
                input.PushTouchDown(id, impl->FromTouch(event.tfinger.x, event.tfinger.y), event.tfinger.pressure);
                break;
            }
            case SDL_FINGERMOTION: {
                const int id = impl->FingerId(event.tfinger.fingerId, false);
                if (id >= 0) input.PushTouchMove(id, impl->FromTouch(event.tfinger.x, event.tfinger.y), event.tfinger.pressure);
                break;
            }
            case SDL_FINGERUP: {
                const int id = impl->FingerId(event.tfinger.fingerId, false);
                if (id < 0) break;
                input.PushTouchUp(id, impl->FromTouch(event.tfinger.x, event.tfinger.y));
                impl->fingers.erase(event.tfinger.fingerId);
                break;
            }
            default: break;
        }
    }
}

bool SdlWindow::QuitRequested() const { return impl->quit; }
std::string SdlWindow::Lost() const { return impl->mode == DisplayMode::Windowed ? X11Failure() : std::string(); }
void SdlWindow::RequestQuit() { impl->quit = true; }

bool SdlWindow::TakeRedrawRequest() {
    const bool requested = impl->redraw;
    impl->redraw = false;
    return requested;
}

bool SdlWindow::TakeScreenshotRequest() {
    const bool requested = impl->screenshot;
    impl->screenshot = false;
    return requested;
}

void SdlWindow::ToggleFullscreen() {
    if (impl->mode != DisplayMode::Windowed) return;
    // With no window manager to honour it, SDL's own full screen leaves the X window as it was
    // and reports the display's size for it.
    const bool sdlFull = (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (impl->coversDisplay || (!sdlFull && IsX11WithoutFullscreenManager(impl->window))) {
        impl->CoverDisplay(!impl->coversDisplay);
    } else if (SDL_SetWindowFullscreen(impl->window, sdlFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        EngineLog::Error(std::string("window: SDL_SetWindowFullscreen failed: ") + SDL_GetError());
    }
    impl->ReadSizes();
    impl->redraw = true;
}

void SdlWindow::Present() { SDL_GL_SwapWindow(impl->window); }

}  // namespace platform
