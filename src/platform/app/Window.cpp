#include "platform/app/Window.h"

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/core/Log.h"

namespace sg {

namespace {

bool IsSoftwareRasteriser(const std::string& glVersion) {
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
        if (glVersion.find(name) != std::string::npos) return true;
    return false;
}

// Only differences between two readings mean anything; the starting point is arbitrary.
double NowSeconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void RequestContextAttributes(int samples) {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Multisampling of the window's own framebuffer: the driver resolves it in the swap, so it
    // smooths what is drawn straight to the window (the mono view, the lens pass's edge) for
    // little cost. In a browser this asks the WebGL context for antialias: true.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

#ifdef __EMSCRIPTEN__
extern "C" void sg_web_gl_restored();  // library_spacegaze.js

// Cancelling the loss is what lets the browser give the context back later.
EM_BOOL OnWebGlContextLost(int, const void*, void* lostEvent) {
    *static_cast<bool*>(lostEvent) = true;
    return EM_TRUE;
}
#endif

}  // namespace

Window::~Window() { Close(); }

// A null or empty detail reads as "none found". The exit code stays at the struct's default of 2.
WindowError Window::NoDisplayError(const char* detail) {
    WindowError e;
    e.kind = WindowError::Kind::NoDisplay;
    e.message = std::string("no display to open a window on (") +
                (detail && *detail ? detail : "none found") +
                "); run with --headless, or give it a virtual display: xvfb-run -a spacegaze …";
    return e;
}

std::optional<WindowError> Window::Open(const WindowDesc& desc) {
    if (window_) return WindowError{WindowError::Kind::Other, "the window is already open", 1};
    // SDL falls back to an invisible off-screen driver when there is no display at all; a
    // player would see nothing, so only a driver asked for by name may be one of those.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
#ifdef __linux__
    struct stat st;
    if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        stat("/dev/dri", &st) != 0)
        return NoDisplayError("DISPLAY is not set");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplayError(SDL_GetError());
    ownsVideo_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        Close();
        return NoDisplayError("only an off-screen video driver is available");
    }

    wantVsync_ = desc.vsync;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = desc.width > 0 ? desc.width : 1280;
    const int h = desc.height > 0 ? desc.height : 720;
    // A display without multisampled visuals refuses the window or its context: then plain.
    bool made = false;
    for (int samples : {std::max(desc.samples, 0), 0}) {
        wantSamples_ = samples;
        RequestContextAttributes(samples);
        window_ =
            SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        made = window_ && MakeContext();
#ifndef __EMSCRIPTEN__
        // A software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader) pays for every sample
        // in full, about a mono frame more in stereo: there the window is plain.
        if (made && samples > 0 && IsSoftwareRasteriser(ProbeGlVersion(nullptr))) {
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
            made = false;
        }
#endif
        if (made || samples == 0) break;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_) {
        WindowError e{WindowError::Kind::Other, std::string("cannot open a window: ") + SDL_GetError(), 2};
        Close();
        return e;
    }
    if (!made) {
        // Say what the display does offer, so the player knows what is missing.
        const std::string found = ProbeGlVersion(window_);
        WindowError e{WindowError::Kind::NoOpenGL33,
                      "OpenGL 3.3 core is needed, but this display offers " +
                          (found.empty() ? std::string("no usable OpenGL") : "OpenGL " + found) +
                          "; try a newer driver, or Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1)",
                      2};
        Close();
        return e;
    }
    glVersion_ = ProbeGlVersion(nullptr);
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_) != 0) samples_ = 0;
#ifdef __EMSCRIPTEN__
    emscripten_set_webglcontextlost_callback("#canvas", &lostEvent_, EM_TRUE, &OnWebGlContextLost);
#endif
    fullscreen_ = desc.fullscreen;
    targetFrameRate_ = desc.targetFrameRate;
    closeRequested_ = false;
    contextLost_ = false;
    contextHeld_ = false;
    events_.reserve(256);
    RefreshSize();
    frameBeganAt_ = NowSeconds();
    pacer_.Start(frameBeganAt_, 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : refreshRate_));
    return std::nullopt;
}

bool Window::MakeContext() {
    RequestContextAttributes(wantSamples_);
    context_ = nullptr;
#ifndef __EMSCRIPTEN__
    // A reset device then says so (GL_CONTEXT_LOST) instead of drawing nothing from then on; a
    // driver that cannot promise it gets the plain context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) RequestContextAttributes(wantSamples_);
#endif
    if (!context_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    ApplySwapInterval();
    return true;
}

void Window::ApplySwapInterval() {
    // Adaptive vsync first (no stall on a late frame), then plain vsync, else none.
    vsync_ = wantVsync_ && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!wantVsync_) SDL_GL_SetSwapInterval(0);
}

void Window::LoseContext() {
    if (!window_ || contextHeld_) return;
    contextHeld_ = true;
    contextLost_ = true;
#ifdef __EMSCRIPTEN__
    // The extension is kept: a lost context hands out none, and the same one restores it.
    EM_ASM({
        var gl = GL.currentContext && GL.currentContext.GLctx;
        Module.sgLoseContext = gl && gl.getExtension('WEBGL_lose_context');
        if (Module.sgLoseContext) Module.sgLoseContext.loseContext();
    });
#else
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
#endif
}

void Window::AllowContextBack() {
    if (!contextHeld_) return;
    contextHeld_ = false;
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.sgLoseContext) Module.sgLoseContext.restoreContext();
    });
#endif
}

bool Window::RecoverContext() {
    if (!contextLost_) return true;
    if (!window_ || contextHeld_) return false;
#ifdef __EMSCRIPTEN__
    return false;  // PumpEvents sees the browser give it back
#else
    // A context lost to a reset answers nothing but GL_CONTEXT_LOST from then on: only a new one
    // draws again.
    if (context_) SDL_GL_DeleteContext(context_);
    if (!MakeContext()) {
        if (!recoveryFailed_)
            Log::Warning("no new OpenGL context yet (%s); trying again each frame", SDL_GetError());
        recoveryFailed_ = true;
        return false;
    }
    recoveryFailed_ = false;
    contextLost_ = false;
    ++contextGeneration_;
    return true;
#endif
}

void Window::Close() {
#ifdef __EMSCRIPTEN__
    if (window_) emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_TRUE, nullptr);
#endif
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

// With a window, reports what the driver offers by default, through a temporary context; with
// null, reads the context already current. An empty result means no context could be made or no
// string was available.
std::string Window::ProbeGlVersion(SDL_Window* window) {
    // A throw-away context of whatever version the driver gives by default.
    SDL_GLContext probe = nullptr;
    if (window) {
        // Drops the version and profile request that has just failed; otherwise the probe would
        // fail the same way.
        SDL_GL_ResetAttributes();
        probe = SDL_GL_CreateContext(window);
        if (!probe) return "";
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    std::string version;
    if (getString) {
        constexpr unsigned kVersion = 0x1F02, kRenderer = 0x1F01;
        const unsigned char* v = getString(kVersion);
        const unsigned char* r = getString(kRenderer);
        // The driver owns these strings, so they are copied before the probe context goes. A
        // version "2.1" and a renderer "llvmpipe" give "2.1 (llvmpipe)".
        if (v) version = reinterpret_cast<const char*>(v);
        if (r) version += std::string(" (") + reinterpret_cast<const char*>(r) + ")";
    }
    if (probe) SDL_GL_DeleteContext(probe);
    return version;
}

void Window::PumpEvents() {
    events_.clear();
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    RefreshSize();
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F12) screenshotRequested_ = true;
                break;
            case SDL_RENDER_DEVICE_RESET:
                contextLost_ = true;  // every GL object went with the device
                break;
            default:
                break;
        }
        events_.push_back(e);  // beyond the reserve only in a burst; a lost key-up would stick
    }
#ifdef __EMSCRIPTEN__
    // The browser's loss and its restore may both come between two frames: the event tells of
    // the loss all the same, and the context is then a new one.
    const bool lostNow = emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context());
    if (lostEvent_ || lostNow) contextLost_ = true;
    lostEvent_ = false;
    if (contextLost_ && !lostNow && !contextHeld_) {
        contextLost_ = false;
        ++contextGeneration_;
        sg_web_gl_restored();
    }
#endif
}

// Reading clears the request, so several presses between two calls yield one screenshot.
bool Window::TakeScreenshotRequest() {
    const bool requested = screenshotRequested_;
    screenshotRequested_ = false;
    return requested;
}

// When SDL refuses, fullscreen_ keeps its old value, so the next F11 tries the same switch again.
// On success the size is refreshed at once rather than at the resize event.
void Window::SetFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("cannot switch full screen: %s", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    RefreshSize();
}

void Window::SetPixelBudget(int pixels) {
    if (pixels == pixelBudget_) return;
    pixelBudget_ = pixels;
    if (window_) RefreshSize();
}

void Window::RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
#ifdef __EMSCRIPTEN__
    // The page's canvas may draw fewer pixels than the screen has (the browser scales it to
    // its CSS size): at a phone's device pixel ratio the game's own stereo would otherwise
    // shade several times the pixels that a frame of the budget allows.
    const double full = double(drawableW_) * double(drawableH_);
    if (pixelBudget_ > 0 && full > double(pixelBudget_)) {
        const double k = std::sqrt(double(pixelBudget_) / full);
        drawableW_ = std::max(1, int(double(drawableW_) * k));
        drawableH_ = std::max(1, int(double(drawableH_) * k));
    }
    int canvasW = 0, canvasH = 0;
    emscripten_get_canvas_element_size("#canvas", &canvasW, &canvasH);
    if (canvasW != drawableW_ || canvasH != drawableH_)
        emscripten_set_canvas_element_size("#canvas", drawableW_, drawableH_);
#endif
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi_, nullptr) != 0) dpi_ = 96.0f;
    SDL_DisplayMode mode{};
    refreshRate_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
}

void Window::Present() {
    if (!window_) return;
    if (!contextLost_) SDL_GL_SwapWindow(window_);
    const double swapped = NowSeconds();
    lastFrameSeconds_ = swapped - frameBeganAt_;
    HoldFrameRate(swapped);
    frameBeganAt_ = NowSeconds();
}

void Window::HoldFrameRate(double swappedAt) {
#ifdef __EMSCRIPTEN__
    // The browser's animation frame paces the page; a wait here could only spin (there is no
    // sleep on the page's thread) and burn the phone's battery.
    (void)swappedAt;
    return;
#endif
    if (targetFrameRate_ <= 0) return;
    const double period = 1.0 / targetFrameRate_;
    const double until = pacer_.HoldUntil(swappedAt, period, vsync_ && targetFrameRate_ >= refreshRate_);
    double wait = until - NowSeconds();
    while (wait > 0.0) {
        if (wait > 0.002) SDL_Delay(Uint32((wait - 0.001) * 1000.0));
        wait = until - NowSeconds();
        if (wait < 0.0005) break;
    }
}

}  // namespace sg
