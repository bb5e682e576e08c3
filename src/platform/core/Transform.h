#pragma once
// Position, rotation and scale of a SceneObject, relative to its parent; the parent/child
// hierarchy of objects lives here. A non-finite pose is refused (see RejectNonFinite).

#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace sg {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    // Not copyable, since the parent's list and the children hold its address.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }

    // ---- Local -------------------------------------------------------------------------------
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        if (Finite(p)) [[likely]]
            localPosition_ = p;
        else
            RejectNonFinite("position");
    }
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        if (Finite(q)) [[likely]]
            localRotation_ = q;
        else
            RejectNonFinite("rotation");
    }
    Vec3 localEulerAngles() const { return MathUtil::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(MathUtil::Euler(degrees)); }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        if (Finite(s)) [[likely]]
            localScale_ = s;
        else
            RejectNonFinite("scale");
    }

    // ---- World -------------------------------------------------------------------------------
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return MathUtil::EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(MathUtil::Euler(degrees)); }
    Vec3 lossyScale() const;
    Mat4 localToWorldMatrix() const;

    // Scale has no part in these axes, so a unit rotation gives them unit length.
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    // A direction is only turned; position and scale, which TransformPoint applies, are left out.
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return MathUtil::Inverse(rotation()) * d; }
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);  // Self: composed on the right
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // ---- Hierarchy ---------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Ignored if parent is the current one, this Transform itself or one of its descendants;
    // nullptr makes it a root. With keepWorldPose false the local values stay, and the object may
    // jump.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    Transform* root();
    size_t childCount() const { return children_.size(); }
    // No bounds check: i has to be below childCount().
    Transform& GetChild(size_t i) const { return *children_[i]; }
    // This is the live list: a SetParent on one of the children changes it during a loop.
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;  // direct children only
    bool IsChildOf(const Transform& ancestor) const;    // true for itself too

private:
    friend class World;
    // A NaN or an infinity never enters a pose, in any build: the last good value stays, and the
    // first such attempt on each transform is one warning naming the object (later ones are
    // quiet, so that a fault that repeats every frame does not flood the log).
    void RejectNonFinite(const char* what);
    static bool Finite(const Vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    static bool Finite(const Quat& q) { return Finite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    bool warnedNonFinite_ = false;
};

}  // namespace sg
