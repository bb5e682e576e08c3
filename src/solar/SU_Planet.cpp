/*
 * Turns the body by its rate times the frame time; a rate vector shorter than 1e-6 counts as no
 * spin.
 */
#include "solar/SU_Planet.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace sg {

void SU_Planet::OnCreate() {
    if (glm::length(planetRotation) < 1e-6f) SetEnabled(false);
}

void SU_Planet::OnStart() { _cacheTransform = &transform(); }

void SU_Planet::OnFrame() {
    if (_cacheTransform) _cacheTransform->Rotate(planetRotation * Time::deltaTime());
}

}  // namespace sg
