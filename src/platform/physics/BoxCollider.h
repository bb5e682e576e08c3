#pragma once
// A box of `size` (full extents, object units, scaled with the object).

#include "platform/physics/Collider.h"

namespace sg {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const Vec3& size = Vec3(1.0f), bool trigger = false)
        : Collider(ColliderShape::Box), size_(size) {
        if (trigger) SetTrigger(true);
    }
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& s) {
        size_ = s;
        ShapeChanged();
    }

private:
    Vec3 size_;
};

}  // namespace sg
