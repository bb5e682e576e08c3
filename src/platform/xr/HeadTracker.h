#pragma once
// Orientation of a phone (or any IMU) from its gyro and accelerometer: a complementary filter.
// The gyro is integrated for fast, smooth motion; gravity as the accelerometer sees it slowly
// pulls pitch and roll back so they never drift; while the device rests, the gyro's bias is
// learnt and taken off, which is what keeps yaw (which gravity cannot see) from drifting.
//
// Readings are in the head's own frame of the left-handed world: +x right, +y up, +z forward
// (the view direction). `gyro` is the angular velocity in rad/s about those axes, positive as
// the world's rotations are (about +y turns +z toward +x; about +x turns +z toward -y).
// `accel` is the specific force in g: held upright and still it reads (0, +1, 0).

#include "platform/core/MathUtil.h"

namespace sg {

class HeadTracker {
public:
    struct Settings {
        float gravityGain = 2.0f;        // 1/s: how fast tilt is pulled toward gravity
        float gravityTolerance = 0.1f;   // g: ignore the accelerometer when |a| strays further from 1
        float restRate = 0.05f;          // rad/s: bias-corrected rates below this may be rest
        float restAccelChange = 0.05f;   // g: accelerometer change allowed at rest
        float restDelay = 0.5f;          // s of continuous rest before the bias is learnt
        float biasTimeConstant = 10.0f;  // s: longest averaging window of the bias estimate
    };

    HeadTracker() = default;
    explicit HeadTracker(const Settings& settings) : settings_(settings) {}

    void Update(const Vec3& gyro, const Vec3& accel, float dt);

    // Head-to-world rotation. Yaw starts at 0 where the first reading found the device.
    const Quat& orientation() const { return orientation_; }
    void SetOrientation(const Quat& q);
    const Vec3& gyroBias() const { return bias_; }
    bool atRest() const { return restTime_ >= settings_.restDelay; }
    void Reset();  // forget orientation and bias

private:
    void LearnBias(const Vec3& gyro, float dt);
    void Rotate(const Vec3& rate, float dt);  // by a body rate over dt

    Settings settings_;
    Quat orientation_{1, 0, 0, 0};
    Vec3 bias_{0.0f};
    Vec3 smoothedAccel_{0.0f};
    float restTime_ = 0.0f;
    double learntSamples_ = 0.0;
    float gravitySamples_ = 0.0f;  // readings of gravity used since start
    bool initialised_ = false;
};

}  // namespace sg
