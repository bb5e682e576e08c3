/*
 * Rebuilds the label's rotation each frame from the line of sight and the camera's right axis.
 */
#include "solar/PlanetText.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace sg {

void PlanetText::OnCreate() {
    thisTransform = &transform();
    mainCameraTransform = &mainCamera->transform();
}

void PlanetText::OnFrame() {
    const Vec3 line = thisTransform->position() - mainCameraTransform->position();
    if (glm::length(line) < 1e-6f) return;
    const Vec3 d = glm::normalize(line);
    // With d along +z and right along +x this gives +y, so the label rolls with the camera.
    const Vec3 u = glm::cross(d, mainCameraTransform->right());
    thisTransform->SetRotation(MathUtil::LookRotation(d, u));
}

}  // namespace sg
