#pragma once
// A capsule along the object's local axis `direction` (0 x, 1 y, 2 z): `height` is the full
// length including both caps, `radius` the caps' radius.

#include "platform/physics/Collider.h"

namespace sg {

class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1,
                             bool trigger = false)
        : Collider(ColliderShape::Capsule), radius_(radius), height_(height), direction_(direction) {
        if (trigger) SetTrigger(true);
    }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float r) { Reshape(radius_, r); }
    void SetHeight(float h) { Reshape(height_, h); }
    void SetDirection(int axis) { Reshape(direction_, axis); }

private:
    float radius_;
    float height_;
    int direction_;
};

}  // namespace sg
