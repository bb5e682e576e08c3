/*
 * Builds a headless engine on a fixed step and a known settings directory, then runs frames only
 * when the test asks.
 */
#include "support/Harness.h"

namespace sg::test {

Harness::Harness(HarnessDesc desc) : dt_(desc.dt) {
    if (desc.settingsDir.empty()) {
        ownDir_ = std::make_unique<TempDir>();
        settingsDir_ = ownDir_->path();
    } else {
        settingsDir_ = desc.settingsDir;
    }
    EngineDesc e;
    e.headless = true;
    e.fixedStep = desc.dt;
    e.seed = desc.seed;
    e.settingsDir = settingsDir_;
    engine_ = std::make_unique<Engine>(e);
}

// The engine goes before ownDir_ deletes the settings directory.
Harness::~Harness() { engine_.reset(); }

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame();
}

void Harness::StepWith(double dt, int frames) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame(dt);
}

void Harness::StepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.05 s at 0.02 is 2.5, so 3 frames.
    int frames = int(seconds / dt_ + 0.5);
    Step(frames);
}

bool Harness::StepUntilScene(const std::string& name, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (world().scenes().activeSceneName() == name) return true;
        engine_->RunFrame();
    }
    // The last frame may have changed the scene.
    return world().scenes().activeSceneName() == name;
}

}  // namespace sg::test
