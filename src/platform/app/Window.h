#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (GLES 3.0 on the browser
// build), resizable, F11 for full screen, high-DPI aware, vsync where the driver allows and a
// frame cap at the target frame rate, held by sleeping on an even grid (vsync that does not hold,
// as under Xvfb and some virtual machines, would otherwise let the loop spin). It pumps SDL's
// events once per frame and keeps them for the SDL input source. Headless runs never make one.
//
//   Window window;
//   if (auto err = window.Open({})) { Log::Error("%s", err->message.c_str()); return err->exitCode; }
//   while (!window.ShouldClose()) { window.PumpEvents(); …; renderer.Render(world, view); window.Present(); }

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/app/FramePacer.h"

namespace sg {

struct WindowDesc {
    std::string title = "Space Gaze";
    int width = 1280;  // window points; 0 means the default
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    int targetFrameRate = 60;  // <= 0: no cap beyond vsync
    int samples = 4;           // multisample anti-aliasing of the window's framebuffer; 0: none
};

struct WindowError {
    enum class Kind { NoDisplay, NoOpenGL33, Other };
    Kind kind = Kind::Other;
    std::string message;  // one line, ready for the log
    int exitCode = 2;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // ---- Lifetime ----------------------------------------------------------------------------
    std::optional<WindowError> Open(const WindowDesc& desc);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    // The message a run without display and without --headless gets (names both ways out).
    static WindowError NoDisplayError(const char* detail);

    // ---- Per frame ---------------------------------------------------------------------------
    void PumpEvents();  // frame step 1, before the input source reads events()
    const std::vector<SDL_Event>& events() const { return events_; }  // this frame's
    void Present();  // swap buffers, then hold the frame to the target frame rate
    // What the last presented frame took from its start (the end of the hold before it) to the
    // end of its swap: the frame's own cost, the pacing wait left out.
    double lastFrameSeconds() const { return lastFrameSeconds_; }
    bool ShouldClose() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }
    bool TakeScreenshotRequest();  // F12 was pressed since the last call

    // ---- Display -----------------------------------------------------------------------------
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }  // <= 0: no cap
    int targetFrameRate() const { return targetFrameRate_; }
    int refreshRate() const { return refreshRate_; }  // of the window's display; 60 when it says none
    // The size the game draws at, in pixels; the engine gives it to Input as the screen size.
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    // The most pixels the game draws the window with, where the platform scales the picture
    // to the window's size by itself (the browser's page canvas); 0: every pixel it has. The
    // desktop window always draws all of its pixels.
    void SetPixelBudget(int pixels);
    float dpi() const { return dpi_; }
    bool vsync() const { return vsync_; }
    int samples() const { return samples_; }  // per pixel of the window's framebuffer, 0 without
    const std::string& glVersion() const { return glVersion_; }
    SDL_Window* sdlWindow() const { return window_; }

    // ---- The OpenGL context's life -------------------------------------------------------------
    // Lost when the device is reset, when the browser takes the page's WebGL context, when the
    // renderer finds it gone, or by LoseContext. Nothing is drawn or shown meanwhile; the game
    // goes on. Whoever owns GL objects drops them before RecoverContext puts a new one in place.
    bool contextLost() const { return contextLost_; }
    void ReportContextLost() { contextLost_ = true; }
    // Takes the context away as a device reset would (a test's way in), and keeps it away until
    // AllowContextBack. The GL objects' owners must have let go of them first.
    void LoseContext();
    void AllowContextBack();
    // A live context is current after it: the desktop makes a new one in place of a lost one,
    // the browser hands the page's back when it restores it. False while there is none yet.
    bool RecoverContext();
    // One more for each context made current after the first (a restored one counts).
    uint32_t contextGeneration() const { return contextGeneration_; }

private:
    void RefreshSize();
    void HoldFrameRate(double swappedAt);
    static std::string ProbeGlVersion(SDL_Window* window);
    bool MakeContext();
    void ApplySwapInterval();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::vector<SDL_Event> events_;
    std::string glVersion_;
    int wantSamples_ = 0, samples_ = 0;
    int drawableW_ = 0;
    int drawableH_ = 0;
    float dpi_ = 96.0f;
    int refreshRate_ = 60;
    int pixelBudget_ = 0;
    int targetFrameRate_ = 60;
    FramePacer pacer_;
    double frameBeganAt_ = 0.0;
    double lastFrameSeconds_ = 0.0;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool closeRequested_ = false;
    bool screenshotRequested_ = false;
    bool wantVsync_ = true;
    bool contextLost_ = false;
    bool contextHeld_ = false;  // LoseContext's: no recovery until AllowContextBack
    // browser: the loss event came (the restore may follow before a poll)
    [[maybe_unused]] bool lostEvent_ = false;
    [[maybe_unused]] bool recoveryFailed_ = false;  // desktop: a new context was asked for and not had
    uint32_t contextGeneration_ = 0;
    bool ownsVideo_ = false;
};

}  // namespace sg
