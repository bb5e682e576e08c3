/*
 * Starts a sequence at creation that waits destroyAfterSeconds, then destroys the object it sits
 * on.
 */
#include "solar/SU_Explosion.h"

#include "platform/core/SceneObject.h"

namespace sg {

void SU_Explosion::OnCreate() { StartSequence(DestroyLater(destroyAfterSeconds)); }

Sequence SU_Explosion::DestroyLater(float seconds) {
    co_await Seconds{seconds};
    SceneObject::Destroy(sceneObject());
}

}  // namespace sg
