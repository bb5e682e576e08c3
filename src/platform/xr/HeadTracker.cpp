#include "platform/xr/HeadTracker.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace sg {

namespace {
const Vec3 kUp(0, 1, 0);

// Shortest rotation taking unit vector a onto unit vector b.
Quat FromTo(const Vec3& a, const Vec3& b) {
    float d = glm::dot(a, b);
    if (d < -0.9999f) return MathUtil::AngleAxis(180.0f, {0, 0, 1});  // upside down: roll over
    Vec3 c = glm::cross(a, b);
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}
}  // namespace

void HeadTracker::Reset() {
    orientation_ = MathUtil::Identity();
    bias_ = Vec3(0.0f);
    smoothedAccel_ = Vec3(0.0f);
    restTime_ = 0.0f;
    learntSamples_ = 0.0;
    gravitySamples_ = 0.0f;
    initialised_ = false;
}

void HeadTracker::SetOrientation(const Quat& q) {
    orientation_ = glm::normalize(q);
    initialised_ = true;
}

void HeadTracker::Update(const Vec3& gyro, const Vec3& accel, float dt) {
    if (!(dt > 0.0f)) return;
    float accelLength = glm::length(accel);
    bool gravityUsable = std::fabs(accelLength - 1.0f) < settings_.gravityTolerance;

    if (!initialised_) {
        // Start level with the first sight of gravity, so tilt is right from the first frame.
        if (gravityUsable) {
            orientation_ = FromTo(accel / accelLength, kUp);
            gravitySamples_ = 1.0f;
        }
        smoothedAccel_ = accel;
        initialised_ = true;
    }

    // Rest: steady rates and a steady accelerometer, for a while.
    smoothedAccel_ += (accel - smoothedAccel_) * std::min(1.0f, dt / 0.2f);
    bool still = glm::length(gyro - bias_) < settings_.restRate && gravityUsable &&
                 glm::length(accel - smoothedAccel_) < settings_.restAccelChange;
    restTime_ = still ? restTime_ + dt : 0.0f;
    if (atRest()) LearnBias(gyro, dt);

    Rotate(gyro - bias_, dt);
    if (gravityUsable) {
        // Then turn the estimated up (in head axes) toward the measured one. Correcting after
        // the gyro step compares readings of the same instant; before it, the filter would lag.
        // Just after start the gain is that of a running mean, so the first noisy readings
        // average out instead of setting the tilt.
        gravitySamples_ += 1.0f;
        float gain = std::max(settings_.gravityGain, 1.0f / (gravitySamples_ * dt));
        Vec3 estimatedUp = glm::inverse(orientation_) * kUp;
        Rotate(gain * glm::cross(accel / accelLength, estimatedUp), dt);
    }
}

void HeadTracker::Rotate(const Vec3& rate, float dt) {
    float speed = glm::length(rate);
    if (speed > 0.0f) orientation_ = glm::normalize(orientation_ * glm::angleAxis(speed * dt, rate / speed));
}

void HeadTracker::LearnBias(const Vec3& gyro, float dt) {
    // A running mean at first (fast to settle), then an exponential average that still
    // follows a bias that wanders with temperature.
    learntSamples_ += 1.0;
    float gain = float(std::max(1.0 / learntSamples_, double(dt / settings_.biasTimeConstant)));
    bias_ += (gyro - bias_) * gain;
}

}  // namespace sg
