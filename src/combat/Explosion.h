#pragma once
// A pooled burst with its sound, where the craft, a fighter or an asteroid is destroyed.
// Several owners may share one: it then moves to the latest place and starts again. It plays
// out whatever the game state, so the craft's own explosion is seen during game over.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class AudioSource;
class ParticleBurst;
class SceneObject;
class Transform;

class Explosion : public Component {
public:
    bool isActive = false;

    void Activate(const Vec3& position, const Quat& rotation);
    void Deactivate();

    void OnCreate() override;
    void OnFrame() override;

private:
    Transform* thisTransform = nullptr;
    SceneObject* thisObject = nullptr;
    float life = 1.5f;  // seconds
    float disableTime = 0.0f;
    AudioSource* audioSource = nullptr;
    ParticleBurst* burst = nullptr;  // the visual effect, restarted at each activation
};

}  // namespace sg
