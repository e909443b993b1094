/*
 * Asks the X server directly about the window behind an SDL_Window. Both public functions first
 * unwrap it into its X display and window id, and answer false when that fails. The size takes one
 * geometry request; the full-screen answer comes from window manager properties, read while a
 * do-nothing error handler is installed. The Emscripten build answers false to both.
 */
#include "platform/sdl/x11_window.h"

#ifdef __EMSCRIPTEN__

namespace platform {

bool ReadX11WindowSize(SDL_Window*, int*, int*) { return false; }
bool IsX11WithoutFullscreenManager(SDL_Window*) { return false; }

}  // namespace platform

#else

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

struct X11Window {
    ::Display* Server = nullptr;
    ::Window Id = 0;
};

bool AsX11(SDL_Window* window, X11Window* out) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the caller's SDL version filled in beforehand and fails without
    // it.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *out = {info.info.x11.display, info.info.x11.window};
    return true;
}

int IgnoreError(::Display*, XErrorEvent*) { return 0; }

// A 32-bit list property of the given type; empty when the window lacks it. Xlib hands 32-bit
// items over as longs.
std::vector<unsigned long> ListProperty(::Display* server, ::Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // The length 4096 counts 32-bit units, so it is also the largest number of items returned. A
    // missing property still gives Success, but with actualType None, so the type test is what
    // rejects it.
    if (XGetWindowProperty(server, window, XInternAtom(server, name, False), 0, 4096, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        actualType == type && format == 32 && data) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return items;
}

}  // namespace

bool ReadX11WindowSize(SDL_Window* window, int* outWidth, int* outHeight) {
    X11Window x;
    if (!AsX11(window, &x)) return false;
    ::Window root = 0;
    int left = 0, top = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(x.Server, x.Id, &root, &left, &top, &width, &height, &border, &depth)) return false;
    *outWidth = static_cast<int>(width);
    *outHeight = static_cast<int>(height);
    return true;
}

bool IsX11WithoutFullscreenManager(SDL_Window* window) {
    X11Window x;
    if (!AsX11(window, &x)) return false;
    const ::Window root = DefaultRootWindow(x.Server);
    // A manager that has gone can leave its check window's id behind; asking that window is an X
    // error, which must not count as the display being lost.
    XSync(x.Server, False);
    auto* previous = XSetErrorHandler(IgnoreError);
    bool managed = false;
    const std::vector<unsigned long> check = ListProperty(x.Server, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (!check.empty()) {
        // The check window must carry the same property naming itself: if the root says 0x400007,
        // window 0x400007 must say so too. An id left by an ended manager fails this and counts as
        // unmanaged.
        const std::vector<unsigned long> self = ListProperty(x.Server, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
        managed = !self.empty() && self[0] == check[0];
    }
    bool fullscreen = false;
    if (managed) {
        const std::vector<unsigned long> supported = ListProperty(x.Server, root, "_NET_SUPPORTED", XA_ATOM);
        const Atom wanted = XInternAtom(x.Server, "_NET_WM_STATE_FULLSCREEN", False);
        fullscreen = std::find(supported.begin(), supported.end(), wanted) != supported.end();
    }
    // X errors arrive asynchronously, so replies to everything sent are awaited before the old
    // handler returns; otherwise a late error would reach it.
    XSync(x.Server, False);
    XSetErrorHandler(previous);
    return !fullscreen;
}

}  // namespace platform

#endif
