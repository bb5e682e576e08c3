// Under the sanitizer build: the graphics stack (Mesa's driver, libdbus, X and SDL's video
// layer) keeps a few allocations for the life of the process, which the leak check reports at
// exit. They are suppressed by library; the driver is kept loaded to the end so its frames
// still carry its name when the check runs.

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libSDL2\n"
           "leak:libEGL\n"
           "leak:libepoxy.so\n";
}

namespace {
const bool kDriverPinned = [] {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/dri/swrast_dri.so"})
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE)) return true;
    return false;
}();
}  // namespace
