#include "platform/input/SimulatedCompass.h"

namespace sg {

void SimulatedCompass::Advance(float dt) {
    // The frame of a press shows the full spike, however long the frame is.
    if (pressed_) {
        pressed_ = false;
        if (!pulling()) {
            sincePull_ = 0.0f;
            return;
        }
        // Still showing the last one: the magnet has to come back before it can be pulled
        // again, so the field rests for this frame and the new spike shows in the next.
        sincePull_ = kEnd;
        queued_ = true;
        return;
    }
    if (queued_) {
        queued_ = false;
        sincePull_ = 0.0f;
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
