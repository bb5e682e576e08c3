#include "platform/runtime/Engine.h"

#include "platform/app/RecordingUrlOpener.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Camera.h"

namespace sg {

Engine::Engine(const EngineDesc& desc) : desc_(desc) {
    Application::Install(&app_);
    Config::Install(&config_);
    Input::Install(&input_);
    XR::Install(&xr_);
    EventSystem::Install(&events_);
    Renderer::Install(&renderer_);
    AdService::Install(&ads_);
    // A headless run opens no browser; it only records (and logs) what it would open.
    if (desc.headless) {
        urls_ = std::make_unique<RecordingUrlOpener>();
    } else {
        urls_ = std::make_unique<UrlOpener>();
    }
    app_.SetUrlHandler([this](const std::string& url) { urls_->Open(url); });
    settings_ = std::make_unique<SettingsStore>(desc.settingsDir);
    SettingsStore::Install(settings_.get());
    // No sound device (or OpenAL failing) falls back to the virtual backend with one warning.
    audio_ =
        std::make_unique<AudioSystem>(desc.headless ? AudioBackendKind::Virtual : AudioBackendKind::OpenAL);
    AudioSystem::Install(audio_.get());
    Random::InitState(desc.seed);
    world_ = std::make_unique<World>(desc.fixedStep);
}

Engine::~Engine() {
    Shutdown();
    world_.reset();  // first: components give their handles back to the services
    AdService::Install(nullptr);
    Renderer::Install(nullptr);  // the renderer frees its GL objects before the window's context goes
    AudioSystem::Install(nullptr);
    audio_.reset();
    SettingsStore::Install(nullptr);
    EventSystem::Install(nullptr);
    XR::Install(nullptr);
    Input::Install(nullptr);
    Config::Install(nullptr);
    Application::Install(nullptr);
}

std::optional<WindowError> Engine::OpenWindow(const WindowDesc& desc) {
    auto window = std::make_unique<Window>();
    if (auto err = window->Open(desc)) return err;
    if (auto err = renderer_.InitGL(*window)) {
        WindowError e;
        e.kind = WindowError::Kind::NoOpenGL33;
        e.message = *err;
        return e;
    }
    window_ = std::move(window);
    windowSource_ = std::make_unique<SdlInputSource>(window_->events());
    input_.SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
    return std::nullopt;
}

void Engine::ApplyConfig() {
    xr_.SetViewerProfile(config_.GetString("xr.viewer", "cardboard-v2"));
    xr_.SetMouseDegreesPerPixel(float(config_.GetNumber("xr.mouse_degrees_per_pixel", 0.15)));
    ads_.SetConfig(AdServiceConfig::Read(config_));
}

void Engine::RunFrame() {
    world_->BeginFrame();
    Frame();
}

void Engine::RunFrame(double delta) {
    world_->BeginFrame(delta);
    Frame();
}

void Engine::Frame() {
    World& w = *world_;
    // 1. Input is polled first so every step of the frame sees the same state; the head pose
    // follows the sensors (or mouse, or script) read in the same poll.
    const float unscaledDt = w.clock().unscaledDeltaTime();
    if (window_) {
        window_->SetTargetFrameRate(app_.targetFrameRate());
        window_->PumpEvents();
        if (window_->ShouldClose()) app_.Quit();
        input_.SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
    }
    input_.BeginFrame();
    if (windowSource_) windowSource_->Poll(input_);
    if (source_) source_->Poll(input_);
    input_.EndPoll(unscaledDt);
    xr_.Update(input_, unscaledDt);
    if (xr_.enabled()) Camera::ApplyHeadPose(xr_.headRotation(), Vec3(0.0f));
    // UI clicks are taken after the poll, so a button's action runs before any hook this frame.
    events_.Update();
    // A full-screen ad takes the frame's presses, so the game under it sees none.
    ads_.HandleInput(input_);
    // 2. A finished asynchronous load replaces the scenes before anyone starts or runs.
    w.ApplyFinishedLoad();
    // 3. Components enabled since the last frame start before their first step.
    w.RunStarts();
    // 4. Fixed steps catch physics up with game time.
    w.RunPhysicsSteps(nullptr);
    // 5–7. The frame proper: per-frame hooks, then sequences, then late hooks that follow
    // whatever moved (cameras, labels).
    w.RunFrame();
    w.RunSequences();
    w.RunLateFrame();
    // 8. Ads first, so one that becomes visible now is in this frame's picture; then render;
    // then sound, which plays from where this frame left the listener.
    ads_.Update(unscaledDt);
    urls_->ReapFinished();
    renderer_.Render(w);
    if (window_) window_->Present();
    audio_->Update();
    // 9. Structural changes last, since a hook of this frame may still hold the object.
    w.EndFrame();
}

void Engine::UseInputScript(InputScript script) {
    ScriptedInputSource::Handlers h;
    h.look = [this](std::string_view target, bool byTag) { return LookAt(target, byTag); };
    h.head = [this](const Vec3& ypr) { xr_.SetSimulatedPose(ypr.x, ypr.y, ypr.z); };
    h.click = [this](std::string_view name) { return events_.ClickByName(name); };
    h.quit = [this] { app_.Quit(); };
    source_ = std::make_unique<ScriptedInputSource>(std::move(script), std::move(h));
}

bool Engine::LookAt(std::string_view target, bool byTag) {
    // The head looks out of the main camera (or any camera when none is tagged main).
    Camera* eye = Camera::main();
    if (!eye && !Camera::allCameras().empty()) eye = Camera::allCameras().front();
    Vec3 from = eye ? eye->transform().position() : Vec3(0.0f);
    SceneObject* object = ScriptedInputSource::FindLookTarget(*world_, target, byTag, from);
    if (!object) return false;
    Vec3 dir = object->transform().position() - from;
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
