/*
 * Turns the pivot and the moon body separately each frame; with both speeds exactly zero it
 * disables itself at creation instead.
 */
#include "solar/Moon.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace sg {

void Moon::OnCreate() {
    thisTransform = &transform();
    if (orbitSpeed == 0.0f && rotationSpeed == 0.0f) SetEnabled(false);
}

void Moon::OnFrame() {
    const float dt = Time::deltaTime();
    thisTransform->Rotate(Vec3(0.0f, orbitSpeed * dt, 0.0f));
    moonTransform->Rotate(Vec3(0.0f, rotationSpeed * dt, 0.0f));
}

}  // namespace sg
