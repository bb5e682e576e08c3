#include "platform/render/RenderFrame.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace sg {

Mat4 CameraPass::View(int eye, float ipd) const {
    const Vec3 right = rotation * Vec3(1, 0, 0);
    const Vec3 p = position + right * (float(eye) * ipd * 0.5f);
    return glm::lookAtLH(p, p + rotation * Vec3(0, 0, 1), rotation * Vec3(0, 1, 0));
}

Mat4 CameraPass::Projection(float aspectRatio) const {
    return glm::perspectiveLH_NO(fieldOfView * MathUtil::kDeg2Rad, aspectRatio, nearPlane, farPlane);
}

void RenderFrame::Clear() {
    passes.clear();
    batches.clear();
    instances.clear();
    lines.clear();
    particles.clear();
    uiVertices.clear();
    uiDraws.clear();
}

}  // namespace sg
