#pragma once
// A fighter's bolt, pooled by the VRManager. Tagged "EnemyAttack": its collider touching the
// craft is a hit. The collider is on only while the bolt flies; the craft switches it off at
// the hit so that one bolt hits once. Its own audio source sounds the shot.

#include "combat/LaserBolt.h"

namespace sg {

class AudioSource;
class Collider;

class EnemyLaser : public LaserBolt {
public:
    void Activate(const Vec3& position, const Quat& rotation) override;
    void Deactivate() override;

    void OnCreate() override;

private:
    Collider* thisCollider = nullptr;
    AudioSource* audioSource = nullptr;
};

}  // namespace sg
