#include "combat/EnemyLaser.h"

#include "game/GameGlobal.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/TrailRenderer.h"

namespace sg {

void EnemyLaser::OnCreate() {
    thisTransform = &transform();
    thisObject = &sceneObject();
    thisCollider = GetComponent<Collider>();
    if (thisCollider) thisCollider->SetEnabled(false);
    trailRenderer = GetComponent<TrailRenderer>();
    velocity = speed * thisTransform->forward();
    audioSource = GetComponent<AudioSource>();
    Deactivate();
}

void EnemyLaser::Activate(const Vec3& position, const Quat& rotation) {
    thisObject->SetActive(true);
    thisTransform->SetPosition(position);
    thisTransform->SetRotation(rotation);
    if (trailRenderer) trailRenderer->Clear();
    if (thisCollider) thisCollider->SetEnabled(true);
    isActive = true;
    if (audioSource) audioSource->Play();
}

void EnemyLaser::Deactivate() {
    if (thisCollider) thisCollider->SetEnabled(false);
    if (trailRenderer) trailRenderer->Clear();
    isActive = false;
    thisObject->SetActive(false);
}

void EnemyLaser::OnFrame() {
    if (GameGlobal::gameState != Enums::GameState::play) {
        Deactivate();
        return;
    }
    if (!isActive) return;
    disableTime += Time::deltaTime();
    if (life < disableTime) {
        disableTime = 0.0f;
        Deactivate();
    }
    thisTransform->Translate(thisTransform->forward() * (glm::length(velocity) * Time::deltaTime()),
                             Space::World);
}

}  // namespace sg
