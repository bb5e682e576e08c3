#pragma once
// What the craft's and the fighters' bolts share: a pooled object that flies straight along the
// orientation it was given, `speed` units a second, for `life` seconds, and vanishes as soon as
// the game leaves play. Activating a bolt in flight moves it and flies on, its age still running.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class SceneObject;
class TrailRenderer;
class Transform;

class LaserBolt : public Component {
public:
    float life = 1.0f;      // seconds
    float speed = 3000.0f;  // units per second
    bool isActive = false;

    virtual void Activate(const Vec3& position, const Quat& rotation);
    virtual void Deactivate();

    void OnCreate() override;  // caches its pieces, then switches itself off
    void OnFrame() override;

protected:
    Transform* thisTransform = nullptr;
    SceneObject* thisObject = nullptr;
    Vec3 velocity{0.0f};  // only its length is used
    TrailRenderer* trailRenderer = nullptr;
    float disableTime = 0.0f;  // age of the current flight
};

}  // namespace sg
