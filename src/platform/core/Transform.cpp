/*
 * Turns the stored local pose into world space and back by walking the parent chain on each call.
 * No world value is cached, so a change to a parent shows in its children at once. The world
 * setters convert into the parent's space and end in the local setters, which refuse non-finite
 * values.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sg {

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

// One flag serves position, rotation and scale, so after a refused position a refused rotation on
// the same transform is silent.
void Transform::RejectNonFinite(const char* what) {
    if (warnedNonFinite_) return;
    warnedNonFinite_ = true;
    Log::Warning("%s: a non-finite %s was refused; the last good pose stays", owner_->name().c_str(), what);
}

void Transform::SetPosition(const Vec3& p) {
    // Checked after the parent's inverse too: a finite point can come out of it non-finite.
    SetLocalPosition(parent_ && Finite(p) ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ && Finite(q) ? glm::normalize(MathUtil::Inverse(parent_->rotation()) * q) : q);
}

// Multiplies axis by axis and ignores the rotations in the chain: a child of scale (3,1,1) under a
// parent of (2,1,1) gives (6,1,1) however the child is turned.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    Vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint, outermost parent first. With position (10,0,0), scale 2 and no rotation,
// an x of 12 becomes 2, then 1. An axis of scale 0 gives 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vec3 unrotated = MathUtil::Inverse(localRotation_) * (inParent - localPosition_);
    // Most parents are unscaled, and a / 1 is a to the bit.
    auto safeDiv = [](float a, float b) { return b == 1.0f ? a : b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Translate(const Vec3& delta, Space space) {
    if (space == Space::Self) {
        // delta is rotated but not scaled, so its length counts in world units.
        SetPosition(position() + TransformDirection(delta));
    } else {
        SetPosition(position() + delta);
    }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = MathUtil::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(glm::normalize(localRotation_ * r));
    } else {
        SetRotation(glm::normalize(r * rotation()));
    }
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(MathUtil::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Pose and activity are read before the link changes, since they depend on the old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    bool wasActive = owner_->activeInHierarchy();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Scale is not compensated, so lossyScale() follows the new parent. Without keepWorldPose the
    // local values stay and the world pose changes with the parent.
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    owner_->OnHierarchyChanged(wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Among children of the same name the first in list order wins; inactive ones are found too.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_->name() == childName) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace sg
