#include "platform/xr/MouseHeadLook.h"

#include <cmath>

namespace sg {

namespace {
// 350 becomes -10; left unsigned, the pitch clamp would make it 85.
float Signed(float degrees) { return degrees >= 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

void MouseHeadLook::Turn(float dxPixels, float dyPixels, float degreesPerPixel) {
    // No mouse moves by an infinite amount: such a turn (from a broken source) is dropped, as a
    // NaN yaw would never come back.
    if (!std::isfinite(dxPixels * degreesPerPixel) || !std::isfinite(dyPixels * degreesPerPixel)) return;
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
