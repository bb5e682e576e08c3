#pragma once
// The engine: owns the world and every platform service, installs them for game code, and runs
// the frame loop. One per process (tests make one per test).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Config.h"
#include "platform/app/SettingsStore.h"
#include "platform/core/World.h"

namespace sg {

struct EngineDesc {
    bool headless = true;         // no window, GL or sound device
    double fixedStep = 0.0;       // > 0: every clock moves by exactly this per frame
    uint64_t seed = 0;
    std::string settingsDir;      // empty: the user's config directory
};

class Engine {
public:
    explicit Engine(const EngineDesc& desc);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();

    World& world() { return *world_; }
    Application& app() { return app_; }
    SettingsStore& settings() { return *settings_; }
    Config& config() { return config_; }
    const EngineDesc& desc() const { return desc_; }

    void RunFrame();               // one frame, in the order written out in Engine.cpp
    void RunFrame(double delta);   // with a chosen step (tests)
    bool quitRequested() const { return app_.quitRequested(); }
    void Shutdown();               // OnAppQuit for everyone; safe to call twice

private:
    void Frame();

    EngineDesc desc_;
    Application app_;
    Config config_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<World> world_;
    bool shutDown_ = false;
};

}  // namespace sg
