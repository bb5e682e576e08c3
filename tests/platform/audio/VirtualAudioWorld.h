#pragma once
// A world stepped by hand in the engine's frame order, with a Virtual audio system installed.

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioBackend.h"
#include "platform/core/World.h"

namespace sg::test {

class VirtualAudioWorld {
public:
    explicit VirtualAudioWorld(double dt = 0.02) : world_(std::make_unique<World>(dt)) {
        AudioSystem::Install(&audio_);
    }
    ~VirtualAudioWorld() {
        world_.reset();  // sources give back their handles while the system is still installed
        AudioSystem::Install(nullptr);
    }

    World& world() { return *world_; }
    AudioSystem& audio() { return audio_; }
    VirtualAudioBackend& virt() { return *audio_.virtualBackend(); }

    // Frames of the fixed step, or of a chosen one (a long real gap, say).
    void Step(int frames = 1, double dt = 0.0) {
        Steps steps(audio_);
        for (int i = 0; i < frames; ++i)
            world_->StepFrame(steps, dt > 0.0 ? std::optional<double>(dt) : std::nullopt);
    }

private:
    // Sound is updated where the engine does it, after the frame's hooks.
    class Steps : public FrameSteps {
    public:
        explicit Steps(AudioSystem& audio) : audio_(audio) {}
        void Render() override { audio_.Update(); }

    private:
        AudioSystem& audio_;
    };

    AudioSystem audio_{AudioBackendKind::Virtual};
    std::unique_ptr<World> world_;
};

}  // namespace sg::test
