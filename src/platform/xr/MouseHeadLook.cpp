/*
 * Keeps a head pose as yaw, pitch and roll in degrees; mouse deltas change the first two, a given
 * rotation replaces all three.
 */
#include "platform/xr/MouseHeadLook.h"

namespace sg {

namespace {
// 350 becomes -10; left unsigned, the pitch clamp would make it 85.
float Signed(float degrees) { return degrees >= 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

void MouseHeadLook::Turn(float dxPixels, float dyPixels, float degreesPerPixel) {
    yaw_ = MathUtil::Repeat(yaw_ + dxPixels * degreesPerPixel, 360.0f);
    pitch_ = MathUtil::Clamp(pitch_ - dyPixels * degreesPerPixel, -kPitchLimit, kPitchLimit);
}

void MouseHeadLook::SetFrom(const Quat& rotation) {
    Vec3 e = MathUtil::EulerAngles(rotation);
    pitch_ = MathUtil::Clamp(Signed(e.x), -kPitchLimit, kPitchLimit);
    yaw_ = e.y;
    roll_ = Signed(e.z);
}

}  // namespace sg
