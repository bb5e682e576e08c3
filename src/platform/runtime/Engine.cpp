#include "platform/runtime/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/app/RecordingUrlOpener.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sg {

Engine::Engine(const EngineDesc& desc) : desc_(desc) {
    Application::Install(&app_);
    Config::Install(&config_);
    Input::Install(&input_);
    XR::Install(&xr_);
    EventSystem::Install(&events_);
    GazeInputModule::Install(&gaze_);
    Renderer::Install(&renderer_);
    AdService::Install(&ads_);
    // A headless run opens no browser; it only records (and logs) what it would open.
    if (desc.headless) {
        urls_ = std::make_unique<RecordingUrlOpener>();
    } else {
        urls_ = std::make_unique<UrlOpener>();
    }
    app_.SetUrlHandler([this](const std::string& url) { urls_->Open(url); });
    // The once-a-second rule for links reads the world's clock, stepped in a fixed-step run.
    urls_->SetClock([this] { return world_->clock().realtimeSinceStartup(); });
    settings_ = std::make_unique<SettingsStore>(desc.settingsDir);
    SettingsStore::Install(settings_.get());
    // No sound device (or OpenAL failing) falls back to the virtual backend with one warning.
    audio_ =
        std::make_unique<AudioSystem>(desc.headless ? AudioBackendKind::Virtual : AudioBackendKind::OpenAL);
    AudioSystem::Install(audio_.get());
    physics_ = std::make_unique<Physics>();
    Physics::Install(physics_.get());
    Random::InitState(desc.seed);
    world_ = std::make_unique<World>(desc.fixedStep);
}

Engine::~Engine() {
    Shutdown();
    world_.reset();  // first: components give their handles back to the services
    AdService::Install(nullptr);
    Renderer::Install(nullptr);  // the renderer frees its GL objects before the window's context goes
    Physics::Install(nullptr);
    physics_.reset();
    AudioSystem::Install(nullptr);
    audio_.reset();
    SettingsStore::Install(nullptr);
    GazeInputModule::Install(nullptr);
    EventSystem::Install(nullptr);
    XR::Install(nullptr);
    Input::Install(nullptr);
    Config::Install(nullptr);
    Application::Install(nullptr);
}

std::optional<WindowError> Engine::OpenWindow(const WindowDesc& desc) {
    auto window = std::make_unique<Window>();
    if (auto err = window->Open(desc)) return err;
    if (auto err = renderer_.InitGL()) {
        WindowError e;
        e.kind = WindowError::Kind::NoOpenGL33;
        e.message = *err;
        return e;
    }
    window_ = std::move(window);
    windowSource_ = std::make_unique<SdlInputSource>(window_->events());
    app_.SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
    return std::nullopt;
}

void Engine::ApplyConfig() {
    xr_.SetViewerProfile(config_.GetString("xr.viewer", "cardboard-v2"));
    xr_.SetMouseDegreesPerPixel(float(config_.GetNumber("xr.mouse_degrees_per_pixel", 0.15)));
    ads_.SetConfig(AdServiceConfig::Read(config_));
}

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Engine::RunFrame() {
    // With a window the frame is measured from the end of one swap's hold to the end of the
    // next swap (Window::Present), so the swap's wait for the rasteriser counts; headless, the
    // frame's own call.
    const double start = window_ ? 0.0 : SteadySeconds();
    world_->StepFrame(*this);
    if (!window_) MeasureFrame(SteadySeconds() - start, false);
}

void Engine::RunFrame(double delta) { world_->StepFrame(*this, delta); }

// ---- The services' steps of a frame -------------------------------------------------------

void Engine::PollInput() {
    const float unscaledDt = world_->clock().unscaledDeltaTime();
    if (window_) {
        window_->SetTargetFrameRate(FrameCap());
        // The page's own stereo (no WebXR session) shades each eye target and the lens pass at
        // the canvas's pixels; a phone's full device pixel ratio is several times what a frame
        // holds, so the canvas keeps to a budget and the browser scales it up.
        window_->SetPixelBudget(xr_.enabled() && xr_.hostViews().count == 0 ? kStereoPixelBudget : 0);
        window_->PumpEvents();
        if (window_->ShouldClose()) app_.Quit();
        app_.SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
    }
    input_.BeginFrame();
    if (windowSource_) windowSource_->Poll(input_);
    if (source_) source_->Poll(input_);
    input_.EndPoll(unscaledDt);
    // The head pose follows the sensors (or mouse, or script) read in the same poll.
    xr_.Update(input_, unscaledDt);
    if (xr_.enabled()) Camera::ApplyHeadPose(xr_.headRotation(), Vec3(0.0f));
    // UI clicks are taken after the poll, so a button's action runs before any hook this frame.
    events_.Update();
    // A full-screen ad takes the frame's presses, so the game under it sees none.
    ads_.HandleInput(input_);
    // F3: the frame meter, for players (the game binds nothing to it).
    if (input_.GetKeyDown(Key::F3)) {
        meterShown_ = !meterShown_;
        if (!meterShown_) renderer_.SetCornerText({});
    }
}

int Engine::FrameCap() const {
    // A fixed-step run's time is not the wall clock's: it goes as fast as it can.
    if (desc_.fixedStep > 0.0) return 0;
    // The display's refresh, held by sleeping where vsync does not hold: only the frames a
    // player can see are made, evenly. A game's target above it would only make frames that
    // are never shown, in uneven steps.
    const int refresh = window_->refreshRate();
    return app_.targetFrameRate() > 0 ? std::min(app_.targetFrameRate(), refresh) : refresh;
}

void Engine::MeasureFrame(double seconds, bool stereoDrawn) {
    const double now = SteadySeconds();
    // The first frame carries the start-up (the window, the first scene, the driver's compiles).
    if (++presented_ == 1) {
        firstMeasuredAt_ = lastMeasuredAt_ = now;
        return;
    }
    lastMeasuredAt_ = now;
    const int cap = window_ ? FrameCap() : 0;
    const double budgetMs = 1000.0 / double(cap > 0 ? cap : (window_ ? window_->refreshRate() : 60));
    frameStats_.SetBudget(budgetMs);
    frameStats_.Add(seconds * 1000.0);
    // A new scene starts at the full scale, and its first frames (its uploads, the driver's
    // compiles of what it draws first) say nothing of what its play will cost.
    const Scene* scene = world_->scenes().activeScene();
    if (scene != measuredScene_) {
        measuredScene_ = scene;
        settleFrames_ = kSettleFrames;
        eyeScale_.Reset();
    }
    if (settleFrames_ > 0)
        --settleFrames_;
    else if (stereoDrawn && dynamicResolution())
        eyeScale_.Update(seconds * 1000.0, budgetMs);
    if (stereoDrawn) {
        const float s = eyeScale();
        lowestEyeScale_ = lowestEyeScale_ > 0.0f ? std::min(lowestEyeScale_, s) : s;
    }
}

float Engine::eyeScale() const {
    return dynamicResolution() ? eyeScale_.scale() : StereoSetup{}.resolutionScale;
}

std::string Engine::FrameStatsLine() const {
    const FrameStats& f = frameStats_;
    const double fps = measuredSeconds() > 0.0 ? double(f.frames()) / measuredSeconds() : 0.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%ld frames, %.1f fps, p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms, "
                  "%.2f %% over %.2f ms, eye scale %.1f (lowest %.1f)",
                  f.frames(), fps, f.Percentile(0.5), f.Percentile(0.9), f.Percentile(0.99), f.maxMs(),
                  100.0 * f.overBudgetShare(), f.budgetMs(), double(eyeScale()),
                  double(lowestEyeScale_ > 0.0f ? lowestEyeScale_ : eyeScale()));
    return line;
}

std::string Engine::FrameStatsJson() const {
    const FrameStats& f = frameStats_;
    const double fps = measuredSeconds() > 0.0 ? double(f.frames()) / measuredSeconds() : 0.0;
    char json[512];
    std::snprintf(json, sizeof json,
                  "{\"frames\": %ld, \"fps\": %.2f, \"p50Ms\": %.3f, \"p90Ms\": %.3f, \"p99Ms\": %.3f, "
                  "\"maxMs\": %.3f, \"meanMs\": %.3f, \"budgetMs\": %.3f, \"overBudget\": %.5f, "
                  "\"eyeScale\": %.2f, \"lowestEyeScale\": %.2f, \"dynamicResolution\": %s}",
                  f.frames(), fps, f.Percentile(0.5), f.Percentile(0.9), f.Percentile(0.99), f.maxMs(),
                  f.meanMs(), f.budgetMs(), f.overBudgetShare(), double(eyeScale()),
                  double(lowestEyeScale_ > 0.0f ? lowestEyeScale_ : eyeScale()),
                  dynamicResolution() ? "true" : "false");
    return json;
}

void Engine::ShowMeter() {
    const FrameStats& f = frameStats_;
    char line[96];
    const double mean = f.RecentMeanMs();
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  max %.1f  late %d/%d  p99 %.1f  eye %.1f",
                  mean > 0.0 ? 1000.0 / std::max(mean, f.budgetMs()) : 0.0, mean, f.RecentMaxMs(),
                  f.RecentOverBudget(), f.recentCount(), f.Percentile(0.99), double(eyeScale()));
    renderer_.SetCornerText(line);
}

void Engine::StepCollisionWorld() {
    // Colliders take their poses, then trigger contacts go to OnTriggerContact.
    physics_->Step();
}

void Engine::CastPointers() {
    // Into the collision world just stepped, before OnFrame: the pointer acts on this frame's
    // click before the craft's own step sees it.
    gaze_.Process();
}

void Engine::Render() {
    // Ads first, so one that becomes visible now is in this frame's picture; then the picture;
    // then sound, which plays from where this frame left the listener.
    const float unscaledDt = world_->clock().unscaledDeltaTime();
    ads_.Update(unscaledDt);
    urls_->ReapFinished();
    if (window_ && window_->TakeScreenshotRequest())
        renderer_.RequestScreenshot(Renderer::DatedScreenshotName());
    renderer_.StepEffects(float(world_->clock().time()), world_->clock().deltaTime());
    TendContext();
    if (meterShown_) ShowMeter();
    Draw();
    if (window_) {
        const bool stereoDrawn = renderer_.stereo().enabled && xr_.hostViews().count == 0;
        window_->Present();
        MeasureFrame(window_->lastFrameSeconds(), stereoDrawn);
    }
    audio_->Update();
}

void Engine::Draw() { renderer_.Render(*world_, View()); }

void Engine::TendContext() {
    if (!window_ || contextBroken_) return;
    const bool current = !window_->contextLost() && window_->contextGeneration() == drawnGeneration_;
    if (current && !renderer_.contextLost()) return;
    if (current) window_->ReportContextLost();  // the driver told the renderer while it drew
    // Before any new context is made: no name of the old one may be deleted on it.
    renderer_.LoseGL();
    if (!window_->RecoverContext()) return;  // none yet: the game goes on undrawn
    if (auto err = renderer_.RestoreGL()) {
        Log::Error(
            "the renderer cannot start again on the new OpenGL context: %s; the game goes on "
            "without drawing",
            err->c_str());
        contextBroken_ = true;
        return;
    }
    drawnGeneration_ = window_->contextGeneration();
}

bool Engine::LoseContext(bool lose) {
    if (!window_) return false;
    if (lose) {
        renderer_.LoseGL();  // first: the window's context goes at once
        window_->LoseContext();
    } else {
        window_->AllowContextBack();
    }
    return true;
}

FrameView Engine::View() {
    FrameView view;
    view.Collect(*world_, drawCameras_, drawCanvases_);
    view.time = float(world_->clock().time());
    if (window_) {
        view.width = window_->drawableWidth();
        view.height = window_->drawableHeight();
    } else {
        view.width = app_.screenWidth();
        view.height = app_.screenHeight();
    }
    view.stereo.enabled = xr_.enabled();
    view.stereo.ipd = xr_.interPupillaryDistance();
    view.stereo.k1 = xr_.viewerProfile().k1;
    view.stereo.k2 = xr_.viewerProfile().k2;
    view.stereo.fieldOfView = xr_.viewerProfile().fieldOfView;
    if (dynamicResolution()) view.stereo.eyeScale = eyeScale_.scale();
    if (xr_.enabled() && xr_.hostViews().count > 0) {
        view.hostViews = xr_.hostViews();
        view.width = view.hostViews.width;
        view.height = view.hostViews.height;
        // Culling takes a symmetric frustum; the host's eyes may lean outwards, so a margin.
        const float f = view.hostViews.views[0].projection[1][1];
        if (f > 0.0f) view.stereo.fieldOfView = glm::degrees(2.0f * std::atan(1.0f / f)) * 1.15f;
    }
    // Head-locked canvases keep to what each eye's lens shows (a host's views have no lens
    // pass of ours).
    float visibleWidth = 1.0f;
    if (view.hostViews.count == 0) {
        const Camera* main = Camera::main();
        visibleWidth = CameraPlaneVisibleWidth(view.stereo, main ? main->fieldOfView() : 60.0f,
                                               float(view.width) / float(std::max(view.height, 1)));
    }
    Canvas::CollectCanvases(*world_, canvases_);
    for (Canvas* c : canvases_)
        if (c->renderMode() == CanvasRenderMode::CameraPlane) c->SetVisibleWidth(visibleWidth);
    return view;
}

float Engine::CameraPlaneVisibleWidth(const StereoSetup& stereo, float cameraFov, float windowAspect) {
    VisibleWidth& w = visibleWidth_;
    const bool same = w.known && stereo.enabled == w.stereo.enabled &&
                      stereo.fieldOfView == w.stereo.fieldOfView && stereo.k1 == w.stereo.k1 &&
                      stereo.k2 == w.stereo.k2 && cameraFov == w.cameraFov && windowAspect == w.windowAspect;
    if (!same)
        w = {stereo, cameraFov, windowAspect, stereo.CameraPlaneVisibleWidth(cameraFov, windowAspect), true};
    return w.share;
}

void Engine::UseInputScript(InputScript script) {
    ScriptedInputSource::Handlers h;
    h.look = [this](std::string_view target, bool byTag) { return LookAt(target, byTag); };
    h.head = [this](const Vec3& ypr) { xr_.SetSimulatedPose(ypr.x, ypr.y, ypr.z); };
    h.click = [this](std::string_view name) { return events_.ClickByName(name); };
    // The frame this event comes in is the one in the picture.
    h.screenshot = [this](const std::string& path) {
        if (!window_) return false;
        renderer_.RequestScreenshot(path);
        return true;
    };
    h.quit = [this] { app_.Quit(); };
    h.gl = [this](bool lose) { return LoseContext(lose); };
    source_ = std::make_unique<ScriptedInputSource>(std::move(script), std::move(h));
}

namespace {
// A widget on a world-space canvas is seen where its rectangle is drawn; its transform only
// carries the canvas's pose, so aiming there would rest the gaze between two buttons.
Vec3 LookPoint(const SceneObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>())
        if (const Canvas* canvas = rect->rootCanvas();
            canvas && canvas->renderMode() == CanvasRenderMode::WorldSpace)
            return canvas->CanvasToWorld(rect->rect().center());
    return object.transform().position();
}
}  // namespace

bool Engine::LookAt(std::string_view target, bool byTag) {
    // The head looks out of the main camera (or any camera when none is tagged main).
    Camera* eye = Camera::main();
    if (!eye && !Camera::allCameras().empty()) eye = Camera::allCameras().front();
    Vec3 from = eye ? eye->transform().position() : Vec3(0.0f);
    SceneObject* object = ScriptedInputSource::FindLookTarget(*world_, target, byTag, from);
    if (!object) return false;
    Vec3 dir = LookPoint(*object) - from;
    if (glm::length(dir) < 1e-6f) return true;
    Quat trackingSpace(1, 0, 0, 0);
    if (eye && eye->transform().parent()) trackingSpace = eye->transform().parent()->rotation();
    xr_.FaceDirection(glm::normalize(dir), trackingSpace);
    return true;
}

void Engine::Shutdown() {
    if (shutDown_ || !world_) return;
    shutDown_ = true;
    world_->RunAppQuit();
}

}  // namespace sg
