#pragma once
// A bolt of the craft's volley, pooled by the Player. Only visual: the damage of a shot is
// dealt by the gaze pointer when it triggers. Flies straight for `life` seconds and vanishes
// as soon as the game leaves play.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class SceneObject;
class TrailRenderer;
class Transform;

class PlayerLaser : public Component {
public:
    float life = 1.0f;      // seconds
    float speed = 3000.0f;  // units per second
    bool isActive = false;

    // Also on a bolt in flight: it jumps and flies on, its age still running.
    void Activate(const Vec3& position, const Quat& rotation);
    void Deactivate();

    void OnCreate() override;
    void OnFrame() override;

private:
    Transform* thisTransform = nullptr;
    SceneObject* thisObject = nullptr;
    Vec3 velocity{0.0f};  // only its length is used
    TrailRenderer* trailRenderer = nullptr;
    float disableTime = 0.0f;  // age of the current flight
};

}  // namespace sg
