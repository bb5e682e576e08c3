#pragma once
// One rock of the field, tagged "Asteroid". It spins and drifts while the game is in play;
// farther than 1.3 × the field's range from the craft, or shot to pieces, it is moved to a new
// place around the craft, so the field follows the craft and never thins out.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class AsteroidManager;
class AudioManager;
class Collider;
class Explosion;
class Player;
class SceneObject;
class Transform;

class Asteroid : public Component {
public:
    // ---- Drawn at activation -------------------------------------------------------------------
    float rotationSpeed = 0.0f;             // degrees per second along rotationalAxis
    Vec3 rotationalAxis{0.0f, 1.0f, 0.0f};  // Euler-angle weights, not normalised
    float driftSpeed = 0.0f;                // units per second along driftAxis
    Vec3 driftAxis{0.0f, 1.0f, 0.0f};       // world space, not normalised

    // ---- Tuning and scene data -----------------------------------------------------------------
    float minAsteroidRotationSpeed = 0.0f;
    float maxAsteroidRotationSpeed = 1.0f;
    float minAsteroidDriftSpeed = 0.0f;
    float maxAsteroidDriftSpeed = 1.0f;
    Explosion* explosion = nullptr;
    AudioManager* audio = nullptr;  // these two: the scene's own, else their Instance
    AsteroidManager* field = nullptr;
    bool isActive = false;

    // ---- Operations ----------------------------------------------------------------------------
    void InitializeAsteroid(Player* p, float distance);  // re-placement radius; deactivation at 1.3×
    void Activate(const Vec3& position, float scale);
    void ResetAsteroid();  // 0.8…1 × range from the craft; health not restored
    void Damage();         // one player shot
    void Deactivate(bool decreaseAsteroidCount);

    void OnCreate() override;
    void OnFrame() override;

private:
    Transform* thisTransform = nullptr;
    SceneObject* thisObject = nullptr;
    Player* player = nullptr;
    Collider* thisCollider = nullptr;
    int32_t health = 100;
    int32_t damage = 100;
    float range = 1000.0f;
    float deactivationDistance = 1000.0f;
    float deactivationDistanceSquared = 1000000.0f;
};

}  // namespace sg
