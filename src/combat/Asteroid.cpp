/*
 * Moves one asteroid around the player and recycles it instead of destroying it.
 * InitializeAsteroid must supply the player and range before the first active frame; Activate then
 * places the rock and draws its spin, drift and toughness. While the game is in play, OnFrame
 * moves it, and a rock that strays too far or is shot down gets a new place near the player
 * through ResetAsteroid.
 */
#include "combat/Asteroid.h"

#include "audio/AudioManager.h"
#include "combat/AsteroidManager.h"
#include "combat/Explosion.h"
#include "combat/Player.h"
#include "game/GameGlobal.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace sg {

void Asteroid::OnCreate() {
    thisTransform = &transform();
    thisObject = &sceneObject();
    thisCollider = GetComponent<Collider>();
    if (thisCollider) thisCollider->SetEnabled(false);
    isActive = false;
}

void Asteroid::InitializeAsteroid(Player* p, float distance) {
    range = distance;
    player = p;
    // The limit lies beyond the respawn range so that a rock just put back isn't recycled at once:
    // with a distance of 100, rocks return 80 to 100 away and are moved again only past 130.
    deactivationDistance = distance * 1.3f;
    deactivationDistanceSquared = deactivationDistance * deactivationDistance;
}

void Asteroid::Activate(const Vec3& position, float scale) {
    thisTransform->SetPosition(position);
    thisTransform->SetLocalScale(Vec3(scale));
    // Draws in this order, each uniform with both ends included.
    const float ex = Random::Range(0.0f, 360.0f);
    const float ey = Random::Range(0.0f, 360.0f);
    const float ez = Random::Range(0.0f, 360.0f);
    thisTransform->SetRotation(MathUtil::Euler(ex, ey, ez));
    rotationSpeed = Random::Range(minAsteroidRotationSpeed, maxAsteroidRotationSpeed);
    const float rx = Random::Range(0.0f, 1.0f);
    const float ry = Random::Range(0.0f, 1.0f);
    const float rz = Random::Range(0.0f, 1.0f);
    rotationalAxis = Vec3(rx, ry, rz);
    driftSpeed = Random::Range(minAsteroidDriftSpeed, maxAsteroidDriftSpeed);
    const float dx = Random::Range(0.0f, 1.0f);
    const float dy = Random::Range(0.0f, 1.0f);
    const float dz = Random::Range(0.0f, 1.0f);
    // The axis isn't normalised, so its length, from 0 to about 1.73, scales the drift speed as
    // well.
    driftAxis = Vec3(dx, dy, dz);
    thisObject->SetActive(true);
    health = 100;
    // Health lost per hit, not harm done to others. A draw of 0.127 truncates to 12, so 100 health
    // is used up on the ninth hit.
    damage = int32_t(100.0f * Random::Range(0.05f, 0.2f));
    if (thisCollider) thisCollider->SetEnabled(true);
    isActive = true;
    AsteroidManager::Or(field).activeAsteroidCount += 1;
}

void Asteroid::OnFrame() {
    if (GameGlobal::gameState != Enums::GameState::play || !isActive) return;
    const Vec3 d = thisTransform->position() - player->GetPosition();
    // Comparing squares avoids a square root for each rock in each frame.
    if (glm::dot(d, d) > deactivationDistanceSquared) {
        ResetAsteroid();
        return;
    }
    // Both speeds must be positive: if either is 0, the rock neither turns nor drifts.
    if (rotationSpeed > 0.0f && driftSpeed > 0.0f) {
        const float dt = Time::deltaTime();
        thisTransform->Rotate(rotationalAxis * (rotationSpeed * dt), Space::Self);
        thisTransform->Translate(driftAxis * (driftSpeed * dt), Space::World);
    }
}

// The rock stays in play throughout, so the field's active count is left alone.
void Asteroid::ResetAsteroid() {
    isActive = false;
    const float distance = Random::Range(0.8f * range, range);
    const Vec3 direction = Random::OnUnitSphere();
    thisTransform->SetPosition(player->GetPosition() + direction * distance);
    isActive = true;
}

void Asteroid::Damage() {
    health -= damage;
    AudioManager::Or(audio).PlayLaserImpact();
    if (health <= 0) {
        explosion->Activate(thisTransform->position(), thisTransform->rotation());
        ResetAsteroid();
    }
}

void Asteroid::Deactivate(bool decreaseAsteroidCount) {
    isActive = false;
    if (thisCollider) thisCollider->SetEnabled(false);
    // Undoes the increment made in Activate; with false, the count still includes this rock.
    if (decreaseAsteroidCount) AsteroidManager::Or(field).activeAsteroidCount -= 1;
    thisObject->SetActive(false);
}

}  // namespace sg
