#include "platform/input/SimulatedCompass.h"

namespace sg {

void SimulatedCompass::StartPull() {
    sincePull_ = 0.0f;
    justStarted_ = true;
}

void SimulatedCompass::Advance(float dt) {
    if (justStarted_) {
        justStarted_ = false;
        return;
    }
    if (pulling() && dt > 0.0f) sincePull_ += dt;
}

Vec3 SimulatedCompass::Spike() const {
    if (!pulling()) return Vec3(0.0f);
    if (sincePull_ <= kHoldTime) return kPullField;
    return kPullField * (1.0f - (sincePull_ - kHoldTime) / kReleaseTime);
}

}  // namespace sg
