// The OpenGL ES 3.0 API the renderer draws with: libepoxy's loader on the desktop, emscripten's
// WebGL 2 bindings in the browser (WebGL 2 is OpenGL ES 3.0).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {

// True when the current context offers OpenGL ES 3.0 (or desktop GL, which epoxy maps onto).
inline bool HasGles3Context() {
#ifdef __EMSCRIPTEN__
    // The browser's context is made as WebGL 2 or not at all.
    return true;
#else
    return epoxy_is_desktop_gl() || epoxy_gl_version() >= 30;
#endif
}

}  // namespace platform
