#pragma once
// A sphere of `radius` (object units, scaled by the largest axis of the object's scale).

#include "platform/physics/Collider.h"

namespace sg {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, bool trigger = false)
        : Collider(ColliderShape::Sphere), radius_(radius) {
        if (trigger) SetTrigger(true);
    }
    float radius() const { return radius_; }
    void SetRadius(float r) { Reshape(radius_, r); }

private:
    float radius_;
};

}  // namespace sg
