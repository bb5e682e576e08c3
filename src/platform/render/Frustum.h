#pragma once
// The six planes of a view-projection, for dropping what a camera cannot see.

#include "platform/core/MathUtil.h"

namespace sg {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);  // OpenGL clip space (z −w…w)
    bool Intersects(const Vec3& center, float radius) const;

private:
    Vec4 planes_[6];
};

}  // namespace sg
