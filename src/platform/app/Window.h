#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (GLES 3.0 on the browser
// build), resizable, F11 for full screen, high-DPI aware, vsync where the driver allows and a
// frame cap at the target frame rate, held by sleeping (vsync that does not hold, as under Xvfb
// and some virtual machines, would otherwise let the loop spin). It pumps SDL's events once per frame and
// keeps them for the SDL input source. Headless runs never make one.
//
//   Window window;
//   if (auto err = window.Open({})) { Log::Error("%s", err->message.c_str()); return err->exitCode; }
//   while (!window.ShouldClose()) { window.PumpEvents(); …; renderer.Render(world, view); window.Present(); }

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

namespace sg {

struct WindowDesc {
    std::string title = "Space Gaze";
    int width = 1280;  // window points; 0 means the default
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    int targetFrameRate = 60;  // <= 0: no cap beyond vsync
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
    float dpi() const { return dpi_; }
    bool vsync() const { return vsync_; }
    bool contextLost() const { return contextLost_; }  // drawing stops; logic goes on
    const std::string& glVersion() const { return glVersion_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    void RefreshSize();
    void HoldFrameRate();
    static std::string ProbeGlVersion(SDL_Window* window);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::vector<SDL_Event> events_;
    std::string glVersion_;
    int drawableW_ = 0;
    int drawableH_ = 0;
    float dpi_ = 96.0f;
    int refreshRate_ = 60;
    int targetFrameRate_ = 60;
    double nextFrameAt_ = 0.0;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool closeRequested_ = false;
    bool screenshotRequested_ = false;
    bool contextLost_ = false;
    bool ownsVideo_ = false;
};

}  // namespace sg
