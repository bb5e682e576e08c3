/*
 * Limits the object's sideways and vertical offsets to the part of the view visible at its depth.
 */
#include "frame/ViewCorner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace sg {

void ViewCorner::Place() {
    if (!view) return;
    const float halfHeight = at.z * std::tan(0.5f * view->fieldOfView() * MathUtil::kDeg2Rad);
    const float halfWidth = halfHeight * view->aspect();
    // Keeps the sign: with half 0.5 and margin 0.25, -0.4 becomes -0.25. A margin larger than the
    // half extent gives zero.
    auto within = [](float v, float half, float keep) {
        return std::copysign(std::min(std::fabs(v), std::max(0.0f, half - keep)), v);
    };
    transform().SetLocalPosition(
        Vec3(within(at.x, halfWidth, margin.x), within(at.y, halfHeight, margin.y), at.z));
}

}  // namespace sg
