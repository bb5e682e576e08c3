#pragma once
// The engine: owns the world and every platform service, installs them for game code, and runs
// the frame loop. One per process (tests make one per test).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/app/Application.h"
#include "platform/app/Config.h"
#include "platform/app/SettingsStore.h"
#include "platform/app/UrlOpener.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/ResolutionController.h"
#include "platform/runtime/FrameStats.h"
#include "platform/ui/EventSystem.h"
#include "platform/vr/GazeInputModule.h"
#include "platform/xr/XR.h"

namespace sg {

class Canvas;
class Scene;

struct EngineDesc {
    bool headless = true;    // no window, GL or sound device
    double fixedStep = 0.0;  // > 0: every clock moves by exactly this per frame
    uint64_t seed = 0;
    std::string settingsDir;  // empty: the user's config directory
};

// RunFrame runs World::StepFrame, the one order of a frame; the services' work in it is the
// FrameSteps overrides below.
class Engine : private FrameSteps {
public:
    explicit Engine(const EngineDesc& desc);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    Application& app() { return app_; }
    SettingsStore& settings() { return *settings_; }
    Config& config() { return config_; }
    Input& input() { return input_; }
    XR& xr() { return xr_; }
    EventSystem& events() { return events_; }
    GazeInputModule& gaze() { return gaze_; }
    AudioSystem& audio() { return *audio_; }
    Physics& physics() { return *physics_; }
    Renderer& renderer() { return renderer_; }
    AdService& ads() { return ads_; }
    UrlOpener& urls() { return *urls_; }
    Window* window() { return window_.get(); }

    // Opens the game window with OpenGL and takes input from it. On failure (no display, no
    // OpenGL 3.3) the engine stays headless and the error says why.
    std::optional<WindowError> OpenWindow(const WindowDesc& desc);
    void SetInputSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
    // Replays a script, its scene verbs (look, click, head, quit) bound to the engine's services.
    void UseInputScript(InputScript script);
    InputSource* inputSource() { return source_.get(); }
    const EngineDesc& desc() const { return desc_; }

    // Takes the services' settings from the loaded config (viewer profile, mouse look…).
    void ApplyConfig();

    void RunFrame();              // one frame, in the order of World::StepFrame
    void RunFrame(double delta);  // with a chosen step (tests)
    // The picture alone, as frame step 8 draws it, for tests that look at the world as it
    // stands; Window::Present is the caller's.
    void Draw();
    bool quitRequested() const { return app_.quitRequested(); }
    // Takes the window's GL context away (true) as a device reset would, until called with
    // false; the renderer draws again on the context that comes back. For tests; false when
    // there is no window.
    bool LoseContext(bool lose);

    // ---- Frame budget -------------------------------------------------------------------------
    // Every frame's time (from the start of its work to the end of its swap; headless, of
    // RunFrame), counted from the second frame on, against the display's period.
    const FrameStats& frameStats() const { return frameStats_; }
    double measuredSeconds() const { return lastMeasuredAt_ - firstMeasuredAt_; }  // first to last frame
    // The scale the stereo eyes draw at. It follows the measured frames only in a real-time run
    // with a window: a --dt run's picture must not depend on the machine it ran on.
    float eyeScale() const;
    float lowestEyeScale() const { return lowestEyeScale_; }
    bool dynamicResolution() const { return window_ && desc_.fixedStep <= 0.0; }
    // One line: frames, fps, percentiles, the share over the budget, the eye scale.
    std::string FrameStatsLine() const;
    std::string FrameStatsJson() const;
    void Shutdown();  // OnAppQuit for everyone; safe to call twice

private:
    // ---- The services' steps of a frame, in frame order ---------------------------------------
    void PollInput() override;           // 1.
    void StepCollisionWorld() override;  // 4. each fixed step
    void CastPointers() override;        // 4. after the fixed steps
    void Render() override;              // 8.
    FrameView View();
    // Step 8, before drawing: a lost context is dropped, a new (or restored) one is drawn on.
    void TendContext();
    float CameraPlaneVisibleWidth(const StereoSetup& stereo, float cameraFov, float windowAspect);
    int FrameCap() const;  // frames per second the window is held to; 0: none
    void MeasureFrame(double seconds, bool stereoDrawn);
    void ShowMeter();
    bool LookAt(std::string_view target, bool byTag);

    EngineDesc desc_;
    Application app_;
    Config config_;
    Input input_;
    XR xr_;
    EventSystem events_;
    GazeInputModule gaze_;
    AdService ads_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<InputSource> source_;  // a script, if any
    // Declared window first, renderer after it: members go in reverse, so the renderer frees its
    // GL objects while the window's context still exists.
    std::unique_ptr<Window> window_;
    std::unique_ptr<InputSource> windowSource_;  // the window's events
    Renderer renderer_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<World> world_;      // after the services: its components hold their handles
    std::vector<Camera*> drawCameras_;  // this frame's, in drawing order
    std::vector<Canvas*> drawCanvases_;
    std::vector<Canvas*> canvases_;
    // The lens's share of a head-locked canvas, as last found: it changes only with the viewer,
    // the window's shape and the camera's field of view, and finding it takes a thousand lens
    // evaluations.
    struct VisibleWidth {
        StereoSetup stereo;
        float cameraFov = 0.0f, windowAspect = 0.0f;
        float share = 1.0f;
        bool known = false;
    } visibleWidth_;
    uint32_t drawnGeneration_ = 0;  // the window's context the renderer's objects belong to
    bool contextBroken_ = false;    // one came back that the renderer cannot start on
    FrameStats frameStats_;
    ResolutionController eyeScale_;
    double firstMeasuredAt_ = 0.0, lastMeasuredAt_ = 0.0;
    float lowestEyeScale_ = 0.0f;
    static constexpr int kSettleFrames = 30;
    // A 1280×720 window's pixels: the desktop's stereo frame. Fewer hold more frames in a
    // browser's software rasteriser (960×540's: 60 fps at a phone's size, against 46), but the
    // head-locked panel and the subtitles then lose the strokes of their thin letters.
    static constexpr int kStereoPixelBudget = 1280 * 720;
    const Scene* measuredScene_ = nullptr;
    int settleFrames_ = 0;
    long presented_ = 0;
    bool meterShown_ = false;
    bool shutDown_ = false;
};

}  // namespace sg
