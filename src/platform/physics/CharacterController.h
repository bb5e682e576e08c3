#pragma once
// An upright capsule (along world y whatever its object's rotation; `height` the full length,
// caps included) that moves only when told to: Move slides it along solid colliders instead of
// passing through them, and notes the triggers it passes on the way. Trigger contacts
// are delivered in the fixed step (see Physics): OnTriggerContact(other) goes to the
// components of the controller's object, and OnTriggerContact(controller) to those of the
// trigger's object, once when the two start to touch.
//
// It is a solid collider itself, so ray casts hit it (a fighter's line-of-sight ray finds the
// craft this way).

#include <cstdint>

#include "platform/physics/Collider.h"

namespace sg {

enum CollisionFlags : uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4
};

class CharacterController : public Collider {
public:
    explicit CharacterController(float radius = 0.5f, float height = 2.0f)
        : Collider(ColliderShape::Character), radius_(radius), height_(height) {}

    // Moves the object by `motion` (world units), sliding along what blocks it, and leaves a
    // solid it was found inside. A zero or non-finite motion moves nothing, nor does a
    // controller that is disabled or whose object is inactive. Returns CollisionFlags.
    uint32_t Move(const Vec3& motion);
    const Vec3& velocity() const { return velocity_; }  // of the last Move, per second of game time

    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetRadius(float r) { Reshape(radius_, r); }
    void SetHeight(float h) { Reshape(height_, h); }
    float skinWidth = 0.01f;

private:
    friend class Physics;
    float radius_;
    float height_;
    Vec3 velocity_{0.0f};
};

}  // namespace sg
