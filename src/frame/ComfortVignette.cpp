/*
 * Estimates turn rate and acceleration from the differences between successive frames, and lets
 * the stronger of the two set a target between 0 and 1. The dimming moves toward that target at a
 * limited rate and is scaled by the option's level.
 */
#include "frame/ComfortVignette.h"

#include <algorithm>

#include "game/PlayerOptions.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace sg {

namespace {
constexpr float kInPerSecond = 1.0f / 0.15f;  // in a sixth of a second
constexpr float kOutPerSecond = 1.0f / 0.5f;  // out in half of one

float Ramp(float value, float from, float to) { return MathUtil::Clamp01((value - from) / (to - from)); }
}  // namespace

void ComfortVignette::OnStart() {
    const int option = PlayerOptions::Get(PlayerOptions::Option::comfortVignette);
    level = option == 2 ? kHighStrength : option == 1 ? kLowStrength : 0.0f;
    // OnLateFrame divides by `level`, so the component must not run with a level of zero.
    if (level <= 0.0f) SetEnabled(false);
}

void ComfortVignette::OnLateFrame() {
    // Real time: the view's motion is what the eyes see, whatever the game's clock does.
    const float dt = Time::unscaledDeltaTime();
    const Transform& t = transform();
    const Quat rotation = t.rotation();
    const Vec3 position = t.position();
    float target = 0.0f;
    // With no time elapsed there is no rate to measure; the easing step is then zero as well, so
    // the dimming holds.
    if (seen && dt > 0.0f) {
        const Vec3 velocity = (position - lastPosition) / dt;
        const float turn = MathUtil::Angle(lastRotation, rotation) / dt;
        const float accel = glm::length(velocity - lastVelocity) / dt;
        // Turning at 82.5 degrees per second is halfway from 45 to 120 and gives 0.5.
        target = std::max(Ramp(turn, kTurnThreshold, kTurnFull), Ramp(accel, kAccelThreshold, kAccelFull));
        lastVelocity = velocity;
    }
    seen = true;
    lastRotation = rotation;
    lastPosition = position;
    const float motion = shown / level;
    // The min and max stop the step from overshooting the target. A 0.015 s frame moves at most
    // 0.1 up or 0.03 down.
    const float next = target > motion ? std::min(target, motion + kInPerSecond * dt)
                                       : std::max(target, motion - kOutPerSecond * dt);
    shown = next * level;
    Renderer::Get().SetVignette(shown);
}

void ComfortVignette::OnDisable() {
    if (shown > 0.0f) Renderer::Get().SetVignette(0.0f);
    shown = 0.0f;
    // The next enabled frame then only records the pose, so a move made while disabled is not read
    // as motion.
    seen = false;
}

}  // namespace sg
