#pragma once
// The running app as game code sees it: quit, outside links, product name, frame pacing,
// screen sleep and quality.

#include <functional>
#include <string>

namespace sg {

class Application {
public:
    static constexpr int kNeverSleep = -1;  // sleep time-out value that keeps the screen on

    // Whether a game is being played, and whether leaving it now would lose something (a
    // battle's score). Game code keeps it current; a platform that can (a browser) keeps the
    // screen awake while playing and asks before its back button ends a game at stake.
    enum class PlayState { Idle, Playing, AtStake };

    Application();
    static Application& Get();  // the installed one; a standalone default when none is
    static void Install(Application* app);

    void Quit();  // the engine stops after this frame
    bool quitRequested() const { return quitRequested_; }

    // Opens an address in the desktop's browser or store. Only http/https addresses are
    // accepted; the opener decides and logs.
    void OpenURL(const std::string& url);
    using UrlHandler = std::function<void(const std::string&)>;
    void SetUrlHandler(UrlHandler handler) { urlHandler_ = std::move(handler); }

    const std::string& productName() const { return productName_; }
    bool isEditor() const { return isEditor_; }
    void SetEditor(bool editor) { isEditor_ = editor; }  // tests only: the game is never the editor

    // ---- Screen ------------------------------------------------------------------------------
    // The size the game draws at, in pixels: the window's drawable size, kept current by the
    // engine; 1280×720 in a headless run. Layout, cameras and pointer positions all read it.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);  // a non-positive size (minimised) keeps the last

    // <= 0: the platform's own pace, the display's refresh rate. A fixed-step (--dt) or
    // headless run is never held back.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    PlayState playState() const { return playState_; }
    void SetPlayState(PlayState state) { playState_ = state; }
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
    // Rendering quality: how many lights shade a pixel, and multisample anti-aliasing samples
    // (0 none). The renderer reads them when it sets up its targets.
    int pixelLightCount() const { return pixelLightCount_; }
    void SetPixelLightCount(int count) { pixelLightCount_ = count < 0 ? 0 : count; }
    int antiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples) { antiAliasing_ = samples < 0 ? 0 : samples; }

private:
    std::string productName_ = "Space Gaze";
    UrlHandler urlHandler_;
    bool quitRequested_ = false;
    bool isEditor_ = false;
    PlayState playState_ = PlayState::Idle;
    int targetFrameRate_ = -1;
    int sleepTimeout_ = 0;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    int pixelLightCount_ = 1;
    int antiAliasing_ = 0;
};

}  // namespace sg
