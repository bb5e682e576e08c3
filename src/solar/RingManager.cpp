/*
 * Takes the direction from the Sun to the planet into the planet's own frame, then derives both
 * the ring's turn and its light value from it.
 */
#include "solar/RingManager.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace sg {

void RingManager::OnCreate() {
    _ring = transform().Find("Ring");
    _ringMaterial = &_ring->sceneObject().GetComponent<MeshRenderer>()->material();
}

void RingManager::OnLateFrame() {
    const Vec3 position = transform().position();
    if (glm::length(position) < 1e-6f) return;  // at the Sun: no direction to it
    const Vec3 l = transform().InverseTransformDirection(glm::normalize(position));
    const float dot = glm::dot(Vec3(0.0f, 1.0f, 0.0f), -l);
    const Vec3 h(l.x, 0.0f, l.z);
    const float angle = MathUtil::Angle(Vec3(0.0f, 0.0f, 1.0f), h);
    // Angle carries no side, so the cross product supplies it: h along +x gives y = 1, hence a
    // turn of +90°.
    const float sign = glm::cross(Vec3(0.0f, 0.0f, 1.0f), h).y > 0.0f ? 1.0f : -1.0f;
    _ring->SetLocalRotation(MathUtil::Euler(0.0f, angle * sign, 0.0f));
    // At |dot| = 0.5 this is 1.5 ÷ 1 − 1 = 0.5.
    _ringMaterial->SetVector("_Light", Vec4(1.5f / (std::fabs(dot) + 0.5f) - 1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace sg
