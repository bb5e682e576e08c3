/*
 * Eases the radar body toward the camera's heading and spins its two parts by the clock.
 */
#include "combat/RadarMovement.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace sg {

namespace {
constexpr float kFollow = 0.08f;  // of the remaining turn, per physics step
}

void RadarMovement::OnCreate() { thisTransform = &transform(); }

void RadarMovement::OnPhysicsStep() {
    if (mainCamera) {
        const Quat target = MathUtil::Euler({0.0f, mainCamera->eulerAngles().y, 0.0f});
        thisTransform->SetRotation(MathUtil::Lerp(thisTransform->rotation(), target, kFollow));
    }
    const float t = Time::time();
    // The angle comes from the total time, not from added steps, so no error builds up.
    if (top) top->SetRotation(MathUtil::Euler({90.0f, spdTop * t, 0.0f}));
    if (bottom) bottom->SetRotation(MathUtil::Euler({90.0f, spdBottom * t, 0.0f}));
}

}  // namespace sg
