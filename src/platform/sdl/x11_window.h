// What the X server itself says about the game's window where SDL's own idea can be wrong: with no
// window manager that makes windows full screen, SDL 2 reports the display's size for a "full
// screen" window that kept its own. Both answer for X11 windows only.
#pragma once

struct SDL_Window;

namespace platform {

// The window's size in pixels as the X server has it; false when it is not an X11 window (or the
// server could not tell), and the caller keeps SDL's.
bool ReadX11WindowSize(SDL_Window* window, int* outWidth, int* outHeight);

// True for an X11 window when no running window manager says it makes windows full screen
// (EWMH's _NET_WM_STATE_FULLSCREEN): a bare X server, or a manager older than that.
bool IsX11WithoutFullscreenManager(SDL_Window* window);

}  // namespace platform
