#include "combat/Enemy.h"

#include "combat/Explosion.h"
#include "combat/InGameHUD.h"
#include "combat/Player.h"
#include "combat/VRManager.h"
#include "game/GameGlobal.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sg {

namespace {

// Lower bound of the health one player shot takes; the upper bound is 100 on every level.
int DamageFloor(Enums::GameDifficulty d) {
    switch (d) {
        case Enums::GameDifficulty::easy:
            return 35;
        case Enums::GameDifficulty::medium:
            return 24;
        default:
            return 19;
    }
}

}  // namespace

void Enemy::OnCreate() {
    thisTransform = &transform();
    thisObject = &sceneObject();
    thisCollider = GetComponent<Collider>();
    health = 100;
    Deactivate();
}

// Creation switched the object off, so this runs at the first activation.
void Enemy::OnStart() { nextFire = Time::time() + fireRate; }

void Enemy::OnFrame() {
    if (GameGlobal::gameState != Enums::GameState::play || !isActive) return;
    thisPosition = thisTransform->position();
    Turn();
    const Vec3 toPlayer = player->GetPosition() - thisPosition;
    const float s = glm::dot(toPlayer, toPlayer);
    if (s > deactivationDistanceSquared) {
        ResetEnemy();
    } else if (s > fireDistanceSquared) {
        Move();
    } else if (InFront() && HaveLineOfSightRayCast() && Time::time() > nextFire) {
        nextFire = Time::time() + fireRate;
        Fire();
    }
}

void Enemy::Turn() {
    const Vec3 toPlayer = player->GetPosition() - thisTransform->position();
    // On top of the craft there is no way to face; hold the heading.
    if (glm::dot(toPlayer, toPlayer) <= 0.0f) return;
    const Quat target = MathUtil::LookRotation(toPlayer, Vec3(0.0f, 1.0f, 0.0f));
    thisTransform->SetRotation(
        MathUtil::Slerp(thisTransform->rotation(), target, rotationalDamp * Time::deltaTime()));
}

void Enemy::Move() {
    thisTransform->Translate(thisTransform->forward() * (speed * Time::deltaTime()), Space::World);
}

bool Enemy::InFront() const {
    // The angle between the nose and the way from the craft to the fighter: above 90 degrees the
    // craft lies within 90 degrees of the nose.
    const float a =
        MathUtil::Angle(thisTransform->forward(), thisTransform->position() - player->GetPosition());
    return a > 90.0f && a < 270.0f;
}

bool Enemy::HaveLineOfSightRayCast() const {
    const Vec3 from = thisTransform->position();
    const auto hit = Physics::Raycast(from, player->GetPosition() - from, raycastRange, playerLayerMask);
    return hit && hit->transform && hit->transform->sceneObject().CompareTag("Player");
}

void Enemy::Fire() {
    VRManager::Or(director).EnemyLaserActivate(thisTransform->position(), thisTransform->rotation());
}

void Enemy::Damage() {
    health -= damage;
    if (health > 0) return;
    isActive = false;
    InGameHUD::Or(hud).AddScore(10);
    // For a recording of the battle: where each kill's explosion is to be heard.
    if (player)
        Log::Debug("combat: kill %.0f units away",
                   double(glm::distance(thisTransform->position(), player->GetPosition())));
    explosion->Activate(thisTransform->position(), thisTransform->rotation());
    EnemyDied();
}

void Enemy::EnemyDied() {
    isActive = false;
    if (thisCollider) thisCollider->SetEnabled(false);
    // Parked out of sight and reach, still switched on, until the director brings it back.
    thisTransform->SetPosition(Vec3(0.0f, 0.0f, -9999.0f));
}

void Enemy::Activate(const Vec3& position, float spd) {
    thisTransform->SetPosition(position);
    thisPosition = position;
    speed = spd;
    thisObject->SetActive(true);
    if (thisCollider) thisCollider->SetEnabled(true);
    health = 100;
    damage = Random::Range(DamageFloor(GameGlobal::gameDifficulty), 101);
    isActive = true;
}

void Enemy::ResetEnemy() {
    isActive = false;
    const float distance = Random::Range(700.0f, 1100.0f);
    const Vec3 direction = Random::OnUnitSphere();
    thisTransform->SetPosition(player->GetPosition() + direction * distance);
    isActive = true;
}

void Enemy::Deactivate() {
    isActive = false;
    if (thisCollider) thisCollider->SetEnabled(false);
    thisObject->SetActive(false);
}

}  // namespace sg
