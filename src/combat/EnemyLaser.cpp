/*
 * Adds a collider and a sound to the base bolt: the collider goes on after the base has activated
 * and off before the base deactivates, and either component may be absent.
 */
#include "combat/EnemyLaser.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace sg {

void EnemyLaser::OnCreate() {
    thisCollider = GetComponent<Collider>();
    if (thisCollider) thisCollider->SetEnabled(false);
    audioSource = GetComponent<AudioSource>();
    LaserBolt::OnCreate();
}

void EnemyLaser::Activate(const Vec3& position, const Quat& rotation) {
    LaserBolt::Activate(position, rotation);
    if (thisCollider) thisCollider->SetEnabled(true);
    if (audioSource) audioSource->Play();
}

void EnemyLaser::Deactivate() {
    if (thisCollider) thisCollider->SetEnabled(false);
    LaserBolt::Deactivate();
}

}  // namespace sg
