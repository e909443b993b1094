// X11's own reports: by default Xlib prints a five-line dump for an X error (a window destroyed
// by another client, say) and ends the process. Watched, an X error marks the display lost, for the
// program to end with one line; a lost server connection ends the process with one line.
#pragma once

#include <string>

namespace platform {

// Installs the handlers (for every connection of the process). Call before SDL's video starts.
void WatchX11Errors();
// Empty until an X error arrived; then what it was.
const std::string& X11Failure();

}  // namespace platform
