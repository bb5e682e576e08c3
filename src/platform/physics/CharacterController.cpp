/*
 * Hands moves to the physics world joined at creation; without one nothing moves.
 */
#include "platform/physics/CharacterController.h"

#include "platform/physics/Physics.h"

namespace sg {

uint32_t CharacterController::Move(const Vec3& motion) {
    if (!physics()) return kCollidedNone;
    return physics()->MoveCharacter(*this, motion);
}

}  // namespace sg
