#include "platform/runtime/Engine.h"

#include "platform/core/Random.h"

namespace sg {

namespace {
Engine* gEngine = nullptr;
}

Engine& Engine::Get() { return *gEngine; }

Engine::Engine(const EngineDesc& desc) : desc_(desc) {
    gEngine = this;
    Application::Install(&app_);
    Config::Install(&config_);
    settings_ = std::make_unique<SettingsStore>(desc.settingsDir);
    SettingsStore::Install(settings_.get());
    Random::InitState(desc.seed);
    world_ = std::make_unique<World>(desc.fixedStep);
}

Engine::~Engine() {
    Shutdown();
    world_.reset();
    SettingsStore::Install(nullptr);
    Config::Install(nullptr);
    Application::Install(nullptr);
    if (gEngine == this) gEngine = nullptr;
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
    // 1. Input is polled first so every step of the frame sees the same state.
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
    // 8. Render.
    // 9. Structural changes last, since a hook of this frame may still hold the object.
    w.EndFrame();
}

void Engine::Shutdown() {
    if (shutDown_ || !world_) return;
    shutDown_ = true;
    world_->RunAppQuit();
}

}  // namespace sg
