/*
 * Turns the view by a latch: a push spends it, and only a reading below kRelease sets it again, so
 * a stick wavering around kPush cannot turn twice. Whether the component runs is decided in
 * OnStart.
 */
#include "input/StickSnapTurn.h"

#include <cmath>

#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace sg {

bool StickSnapTurn::turnsWithStick() {
    return GameGlobal::gameMode == Enums::GameMode::vr &&
           GameGlobal::gameController == Enums::GameController::gamepad &&
           PlayerOptions::On(PlayerOptions::Option::snapTurn);
}

void StickSnapTurn::OnCreate() { thisTransform = &transform(); }

void StickSnapTurn::OnStart() { SetEnabled(turnsWithStick()); }

void StickSnapTurn::OnFrame() {
    const float x = Input::Get().GetAxis("Horizontal");
    if (std::fabs(x) < kRelease) armed = true;
    if (!armed || std::fabs(x) < kPush) return;
    armed = false;
    // Multiplied from the left, the step turns about the parent's vertical axis, whatever tilt the
    // object has.
    thisTransform->SetLocalRotation(MathUtil::Euler(0.0f, x > 0.0f ? kStep : -kStep, 0.0f) *
                                    thisTransform->localRotation());
}

}  // namespace sg
