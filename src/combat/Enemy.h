#pragma once
// One enemy fighter, tagged "Enemy". Brought into play by the VRManager; turns toward the
// craft, closes in to 400 units, then fires a bolt every 0.5 s while the craft is in front of
// it and in sight. Strays beyond 1400 units are moved back near the craft. Player shots (dealt
// by the gaze pointer) take a per-fighter amount of health; at 0 it explodes, scores 10 and is
// parked far away until the director brings it back.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class Collider;
class Explosion;
class InGameHUD;
class Player;
class SceneObject;
class Transform;
class VRManager;

class Enemy : public Component {
public:
    // ---- Scene data and tuning -----------------------------------------------------------------
    Player* player = nullptr;
    float speed = 15.0f;  // replaced at each activation
    float rotationalDamp = 1.0f;
    uint32_t playerLayerMask = 0xffffffffu;  // what the line-of-sight ray can hit
    Explosion* explosion = nullptr;
    InGameHUD* hud = nullptr;  // these two: the scene's own, else their Instance
    VRManager* director = nullptr;

    static constexpr float raycastRange = 500.0f;
    static constexpr float fireDistance = 400.0f;
    static constexpr float fireDistanceSquared = fireDistance * fireDistance;
    static constexpr float deactivationDistance = 1400.0f;
    static constexpr float deactivationDistanceSquared = 1960000.0f;

    // ---- Operations ----------------------------------------------------------------------------
    void Activate(const Vec3& position, float spd);
    void Damage();  // one player shot
    void Deactivate();
    void ResetEnemy();  // back to 700…1100 units from the craft, speed and health kept
    bool GetIsActive() const { return isActive; }
    Vec3 GetPosition() const { return thisPosition; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Turn();
    void Move();
    bool InFront() const;
    bool HaveLineOfSightRayCast() const;
    void Fire();
    void EnemyDied();

    Transform* thisTransform = nullptr;
    SceneObject* thisObject = nullptr;
    Vec3 thisPosition{0.0f};
    Collider* thisCollider = nullptr;
    float fireRate = 0.5f;
    float nextFire = 0.0f;
    int32_t health = 100;
    int32_t damage = 100;
    bool isActive = false;
};

}  // namespace sg
