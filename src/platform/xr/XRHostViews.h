#pragma once
// Views handed over by the host's own XR runtime (WebXR in a browser): one per eye, each drawn
// as given into the runtime's framebuffer. The runtime does the lens distortion, so there is no
// lens pass of ours. Left-handed, like the rest of the engine (the browser's are converted).

#include <array>
#include <cstdint>

#include "platform/core/MathUtil.h"

namespace sg {

struct XRHostView {
    int x = 0, y = 0, width = 0, height = 0;  // viewport in the framebuffer, pixels, from bottom left
    Mat4 headToEye{1.0f};                     // eye view = headToEye * head view
    Mat4 projection{1.0f};                    // clip z in −1…1
};

struct XRHostViews {
    int count = 0;              // 0: none; the engine's own stereo, if on
    uint32_t framebuffer = 0;   // GL name; 0: the window's own
    int width = 0, height = 0;  // of the framebuffer
    std::array<XRHostView, 2> views;
};

}  // namespace sg
