#pragma once
// A fighter's bolt, pooled by the VRManager. Tagged "EnemyAttack": its collider touching the
// craft is a hit. The collider is on only while the bolt flies; the craft switches it off at
// the hit so that one bolt hits once.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class AudioSource;
class Collider;
class SceneObject;
class TrailRenderer;
class Transform;

class EnemyLaser : public Component {
public:
    float life = 1.0f;      // seconds
    float speed = 3000.0f;  // units per second
    bool isActive = false;

    void Activate(const Vec3& position, const Quat& rotation);  // also on a bolt in flight
    void Deactivate();

    void OnCreate() override;
    void OnFrame() override;

private:
    Transform* thisTransform = nullptr;
    SceneObject* thisObject = nullptr;
    Vec3 velocity{0.0f};  // only its length is used
    TrailRenderer* trailRenderer = nullptr;
    float disableTime = 0.0f;
    Collider* thisCollider = nullptr;
    AudioSource* audioSource = nullptr;  // the shot sound
};

}  // namespace sg
