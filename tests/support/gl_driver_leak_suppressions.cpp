// Allocations the GL driver keeps until the process ends are the driver's, not the renderer's;
// the sanitizer build still reports every leak of our own code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa\n"
           "leak:libglapi\n"
           "leak:libGLX_mesa\n";
}
