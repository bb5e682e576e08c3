/*
 * Keeps a collider registered with its physics world, from OnCreate to OnDestroy, through the
 * handle that Add returned.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"

namespace sg {

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::OnCreate() {
    physics_ = &Physics::Get();
    handle_ = physics_->Add(*this);
}

void Collider::OnEnable() {
    if (physics_) physics_->SetEnabled(handle_, *this, true);
}

void Collider::OnDisable() {
    if (physics_) physics_->SetEnabled(handle_, *this, false);
}

void Collider::OnDestroy() {
    if (physics_) physics_->Remove(handle_, *this);
    physics_ = nullptr;
    handle_ = {};
}

// Without a world, as when a derived constructor calls SetTrigger, the setters only store their
// value, and OnCreate registers it later.
void Collider::ShapeChanged() {
    if (physics_) physics_->Rebuild(handle_, *this);
}

}  // namespace sg
