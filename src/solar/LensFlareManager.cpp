#include "solar/LensFlareManager.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace sg {

void LensFlareManager::OnStart() {
    Camera* camera = Camera::main();
    _cam = camera ? &camera->transform() : nullptr;
    renderer_ = GetComponent<MeshRenderer>();
    _mat = renderer_ ? &renderer_->material() : nullptr;
}

void LensFlareManager::OnLateFrame() {
    if (!_cam || !_mat) return;
    const Vec3 c = _cam->position();
    const float r = glm::length(c);
    if (r < 1e-6f) return;  // at the Sun's centre there is no direction to it
    Transform& t = transform();
    t.SetPosition(c - c / r);
    t.LookAt(c, _cam->up());
    const float s = std::pow(500.0f / r, 0.7f);
    t.SetLocalScale(Vec3(s, s, 1.0f));
    const float tint = MathUtil::Clamp((r - 300.0f) * 0.001f, 0.0f, 0.5f);
    _mat->SetColor("_TintColor", Vec4(tint, tint, tint, 1.0f));
    // Black adds nothing: near the Sun the quad, which then covers the whole view, is not drawn.
    if (renderer_->enabled() != (tint > 0.0f)) renderer_->SetEnabled(tint > 0.0f);
}

}  // namespace sg
