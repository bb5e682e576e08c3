#pragma once
// WebXR for the browser build. While the game's XR (stereo) is on, a WebXR immersive-vr session
// is asked for on the player's gesture; once it runs, its animation frames drive the game and
// each frame hands the renderer the browser's views (pose and projection per eye) to draw into
// the session's framebuffer; the browser does the lens distortion. The viewer's button (the
// session's `select`) counts as a magnet click. With no WebXR, or a session refused or ended by
// the browser, the game's own stereo and lens pass go on, with head tracking from the phone's
// orientation sensor, after one warning; a tap on the screen is then the viewer's button.
//
//   BrowserXR xr(engine, [&] { step(); });   // the loop's frame, for frames the session drives
//   each window frame: xr.BeforeFrame();

#include <array>
#include <functional>
#include <string>

namespace sg {

class Engine;

class BrowserXR {
public:
    BrowserXR(Engine& engine, std::function<void()> runFrame);
    BrowserXR(const BrowserXR&) = delete;
    BrowserXR& operator=(const BrowserXR&) = delete;

    // Before each frame the page's own loop runs: follows the game's XR switch, and without a
    // session feeds the orientation sensor to the head.
    void BeforeFrame();
    bool sessionRunning() const { return running_; }

    // From the page (library_spacegaze.js).
    void OnSessionFrame(int framebuffer);
    void OnEvent(int code, const char* detail);

    // The exchange buffer the page writes each session frame, in floats:
    //   0–3 head rotation (x, y, z, w, left-handed) · 4 view count · 5–6 framebuffer size ·
    //   8 + 40·v: view v's viewport (x, y, w, h), then head-to-eye (16), projection (16) ·
    // and the page reads 88–89: the clip planes the game's camera wants (near, far).
    static constexpr int kBufferFloats = 96;

private:
    void ApplySensor();
    void Want(bool on);

    Engine* engine_;
    std::function<void()> runFrame_;
    std::array<float, kBufferFloats> buffer_{};
    bool wanted_ = false;
    bool running_ = false;
    bool warned_ = false;
    bool sensorSeen_ = false;
    std::array<float, 4> sensorYawZero_{0, 0, 0, 1};
};

}  // namespace sg
