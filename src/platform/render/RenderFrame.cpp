#include "platform/render/RenderFrame.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace sg {

void FrameView::Collect(const World& world, std::vector<Camera*>& cameraList,
                        std::vector<Canvas*>& canvasList) {
    Camera::CollectDrawing(world, cameraList);
    Canvas::CollectCanvases(world, canvasList);
    cameras = cameraList;
    canvases = canvasList;
    mainCamera = -1;
    for (size_t i = 0; i < cameraList.size(); ++i)
        if (cameraList[i]->sceneObject().CompareTag("MainCamera")) mainCamera = int(i);
}

Mat4 CameraPass::View(int eye, float ipd) const {
    const Vec3 right = rotation * Vec3(1, 0, 0);
    const Vec3 p = position + right * (float(eye) * ipd * 0.5f);
    return glm::lookAtLH(p, p + rotation * Vec3(0, 0, 1), rotation * Vec3(0, 1, 0));
}

Mat4 CameraPass::Projection(float aspectRatio) const {
    return glm::perspectiveLH_NO(fieldOfView * MathUtil::kDeg2Rad, aspectRatio, nearPlane, farPlane);
}

Vec2 StereoSetup::EyeScreenPoint(Vec2 viewTan) const {
    // The lens shows the eye image's point s where s = p g(|p|²) for a point p of the screen's
    // half; the eye image spans ±tan(fov/2) to ±1 in height.
    const float tanEye = std::tan(0.5f * (fieldOfView > 0.0f ? fieldOfView : 90.0f) * MathUtil::kDeg2Rad);
    const Vec2 s = viewTan / tanEye;
    const float rho = std::sqrt(s.x * s.x + s.y * s.y);
    if (rho <= 0.0f) return Vec2(0.0f);
    const auto g = [&](float r2) { return (1.0f + k1 * r2 + k2 * r2 * r2) / (1.0f + k1 + k2); };
    // r g(r²) grows with r: bisect for the screen radius that shows this point.
    float lo = 0.0f, hi = 4.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (mid * g(mid * mid) < rho ? lo : hi) = mid;
    }
    return s * (0.5f * (lo + hi) / rho);
}

float StereoSetup::CameraPlaneVisibleWidth(float cameraFov, float windowAspect) const {
    if (!enabled || fieldOfView <= 0.0f) return 1.0f;
    // Units of the eye's view: x ±eyeAspect, y ±1 at its edges (the lens shader's).
    const float eyeAspect = windowAspect * 0.5f;
    const float tanEye = std::tan(0.5f * fieldOfView * MathUtil::kDeg2Rad);
    const float tanCam = std::tan(0.5f * cameraFov * MathUtil::kDeg2Rad);
    const float halfH = tanCam / tanEye, halfW = halfH * windowAspect;
    const auto shown = [&](float x, float y) {
        if (x > eyeAspect || y > 1.0f) return false;  // off the eye image
        // A tenth of the eye's half is kept clear at its edges, where the lens blurs most.
        const Vec2 p = EyeScreenPoint(Vec2(x, y) * tanEye);
        return p.x <= 0.9f * eyeAspect && p.y <= 0.9f;
    };
    // The widest share whose top corners (the lowest are their mirror) are shown.
    float lo = 0.0f, hi = 1.0f;
    if (shown(halfW, std::min(halfH, 1.0f))) return 1.0f;
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (lo + hi);
        (shown(halfW * mid, std::min(halfH, 1.0f)) ? lo : hi) = mid;
    }
    return lo;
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
