/*
 * Turns a view-projection matrix into six inward-facing planes and tests spheres against them, one
 * plane at a time.
 */
#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>

namespace sg {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix combine into the planes (Gribb and Hartmann).
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    // With unit normals, dot + w is a true distance that compares with a radius; a sphere near a
    // corner can still pass.
    for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::Intersects(const Vec3& c, float radius) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
    return true;
}

}  // namespace sg
