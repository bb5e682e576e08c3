#include "platform/magnet/MagnetClickFilter.h"

#include <cmath>

namespace sg {

namespace {
// Below this the compass is not delivering (a zero vector); above it the number is garbage:
// phone magnetometers saturate at a few thousand µT.
constexpr float kMinStrength = 0.5f;
constexpr float kMaxStrength = 100000.0f;
}  // namespace

void MagnetClickFilter::Reset() {
    state_ = State::Empty;
    ambient_ = 0.0f;
    lastTime_ = stateSince_ = 0.0;
}

bool MagnetClickFilter::IsUsable(const Vec3& field) {
    if (!std::isfinite(field.x) || !std::isfinite(field.y) || !std::isfinite(field.z)) return false;
    // In double: a float square of a huge component would overflow to infinity first.
    const double s =
        std::sqrt(double(field.x) * field.x + double(field.y) * field.y + double(field.z) * field.z);
    return s >= kMinStrength && s <= kMaxStrength;
}

float MagnetClickFilter::pullThreshold() const {
    return std::fmax(settings_.riseMin, settings_.riseRelative * ambient_);
}

void MagnetClickFilter::Seed(float strength, double time) {
    ambient_ = strength;
    state_ = State::WarmingUp;
    stateSince_ = time;
}

void MagnetClickFilter::Follow(float strength, float dt, float timeConstant) {
    // The step's weight from the elapsed time, so the filter reads the same at any frame rate.
    const float w = timeConstant > 0.0f ? 1.0f - std::exp(-dt / timeConstant) : 1.0f;
    ambient_ += (strength - ambient_) * w;
}

bool MagnetClickFilter::Feed(const Vec3& field, double time) {
    if (!IsUsable(field) || !std::isfinite(time)) return false;
    const float strength = glm::length(field);
    if (state_ == State::Empty || time - lastTime_ > settings_.maxGap) {
        Seed(strength, time);
        lastTime_ = time;
        return false;
    }
    if (time <= lastTime_) return false;
    const float dt = float(time - lastTime_);
    lastTime_ = time;

    switch (state_) {
        case State::Empty:
            break;
        case State::WarmingUp:
            Follow(strength, dt, settings_.warmUpTrackTime);
            if (time - stateSince_ >= settings_.warmUpTime) state_ = State::Armed;
            return false;
        case State::Armed: {
            const float rise = strength - ambient_;
            if (rise > pullThreshold()) {
                state_ = State::Pulled;
                stateSince_ = time;
                return true;
            }
            Follow(strength, dt, rise > 0.0f ? settings_.ambientRiseTime : settings_.ambientFallTime);
            return false;
        }
        case State::Pulled:
            // The ambient stays where it was before the pull, so the release is measured
            // against the field without the magnet.
            if (strength - ambient_ < settings_.releaseShare * pullThreshold()) {
                state_ = State::Armed;
            } else if (time - stateSince_ > settings_.maxHold) {
                ambient_ = strength;
                state_ = State::Armed;
            }
            return false;
    }
    return false;
}

}  // namespace sg
