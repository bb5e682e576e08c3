/*
 * Copies the target's pose once at the start and again in the late frame step, after the frame
 * steps may have moved it.
 */
#include "combat/CameraRigFollow.h"

#include "game/GameGlobal.h"
#include "platform/core/Transform.h"

namespace sg {

void CameraRigFollow::OnStart() { Follow(); }

void CameraRigFollow::OnLateFrame() { Follow(); }

void CameraRigFollow::Follow() {
    if (!target) return;
    transform().SetPosition(target->position());
    if (GameGlobal::gameMode == Enums::GameMode::normal) transform().SetRotation(target->rotation());
}

}  // namespace sg
