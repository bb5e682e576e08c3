#pragma once
// A collision shape on a scene object. It follows its object's transform (world pose and
// scale) and sits on its object's layer. A solid collider blocks CharacterController::Move;
// a trigger blocks nothing and reports contacts. Ray casts hit both kinds.
//
// The component's enabled flag is the collider's: a disabled collider (or one whose object is
// inactive) is out of the collision world until it is enabled again. A collider joins the
// collision world installed when it is created (Physics::Get()).

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace sg {

class Physics;

struct ColliderTag;
using ColliderHandle = Handle<ColliderTag>;

enum class ColliderShape : uint8_t { Sphere, Box, Capsule, Character };

class Collider : public Component {
public:
    ColliderShape shape() const { return shape_; }
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const Vec3& center() const { return center_; }  // local offset of the shape
    void SetCenter(const Vec3& c);

    ColliderHandle handle() const { return handle_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    void ShapeChanged();  // a size changed: the collision world rebuilds the shape
    template <class T>
    void Reshape(T& size, T value) {  // one of a subclass's sizes, then the rebuild
        size = value;
        ShapeChanged();
    }
    Physics* physics() const { return physics_; }

private:
    friend class Physics;
    Physics* physics_ = nullptr;  // the world it joined at creation
    ColliderShape shape_;
    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    ColliderHandle handle_;
};

}  // namespace sg
