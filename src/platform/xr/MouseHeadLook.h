#pragma once
// Head turning by mouse, for a desktop without motion sensors: moving right turns the head
// right, moving up looks up (deltas with +y up). Pitch stops short of straight up and down so the view never
// flips over; roll only comes from a pose set directly.

#include "platform/core/MathUtil.h"

namespace sg {

class MouseHeadLook {
public:
    static constexpr float kPitchLimit = 85.0f;

    void Turn(float dxPixels, float dyPixels, float degreesPerPixel);
    void SetFrom(const Quat& rotation);  // continue turning from this pose
    Quat rotation() const { return MathUtil::Euler(pitch_, yaw_, roll_); }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float roll_ = 0.0f;
};

}  // namespace sg
