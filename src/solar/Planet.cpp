/*
 * Compares the body's direction with the camera's view each frame and switches the mesh and label
 * to match. Spin is applied only while the body is shown, so a hidden body keeps its last
 * rotation.
 */
#include "solar/Planet.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace sg {

void Planet::OnCreate() {
    thisTransform = &transform();
    mainCameraTransform = &mainCamera->transform();
    planetTransform = &planet->transform();
    // Multiplying on the right tilts about the body's own z, on top of its scene rotation.
    if (axialTilt != 0.0f)
        planetTransform->SetRotation(planetTransform->rotation() * MathUtil::Euler(0.0f, 0.0f, axialTilt));
}

void Planet::OnFrame() {
    const Vec3 v = mainCameraTransform->position() - thisTransform->position();
    // A body 60° off the view axis gives 120° and is shown; one 80° off gives 100° and is hidden.
    const float angle = MathUtil::Angle(v, mainCameraTransform->forward());
    // v points from the body back to the camera: 180° when the body is straight ahead.
    if (angle < fieldOfViewAngle) {
        if (planet->activeSelf()) planet->SetActive(false);
        if (text && text->activeSelf()) text->SetActive(false);
        return;
    }
    if (!planet->activeSelf()) planet->SetActive(true);
    if (text && !text->activeSelf()) text->SetActive(true);
    if (rotation != Vec3(0.0f)) planetTransform->Rotate(rotation * Time::deltaTime());
}

}  // namespace sg
