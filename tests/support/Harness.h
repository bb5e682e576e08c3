#pragma once
// Test support: a headless engine stepped by hand, with a temporary settings directory.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "support/TestUtil.h"

namespace sg::test {

struct HarnessDesc {
    double dt = 0.02;
    uint64_t seed = 1;
    std::string settingsDir;  // empty: a fresh temporary one
};

// A headless engine with its own settings directory.
class Harness {
public:
    explicit Harness(HarnessDesc desc = {});
    ~Harness();

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    const std::string& settingsDir() const { return settingsDir_; }

    void Step(int frames = 1);  // frames of the fixed step
    void StepWith(double dt, int frames = 1);
    void StepSeconds(double seconds);  // as many fixed steps as fit
    // Steps until the active scene has this name or the frame budget runs out.
    bool StepUntilScene(const std::string& name, int maxFrames = 2000);

private:
    std::unique_ptr<TempDir> ownDir_;
    std::string settingsDir_;
    double dt_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sg::test
