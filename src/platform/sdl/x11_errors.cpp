#include "platform/sdl/x11_errors.h"

#ifdef __EMSCRIPTEN__

// The browser's SDL draws into a canvas: no X server, nothing to watch.
namespace platform {

void WatchX11Errors() {}

const std::string& X11Failure() {
    static const std::string none;
    return none;
}

}  // namespace platform

#else

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

std::string failure;

int OnError(::Display* display, XErrorEvent* event) {
    if (!failure.empty()) return 0;  // the first one says it
    char text[160] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    failure = std::string("the window was destroyed or taken away from outside (X error: ") + text + ")";
    return 0;
}

// Xlib ends the process once this returns; it must say why in one line first.
int OnConnectionLost(::Display*) {
    std::fprintf(stderr, "%s: the connection to the X server was lost (the window or the server went away)\n",
                 program_invocation_short_name);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void WatchX11Errors() {
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnConnectionLost);
}

const std::string& X11Failure() { return failure; }

}  // namespace platform

#endif
