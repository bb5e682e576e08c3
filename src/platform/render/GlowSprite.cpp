/*
 * Lists a glow with the renderer and, for a given camera, turns it into quads facing that camera.
 * AppendGeometry changes nothing in the sprite, so it can run once per camera. It only appends to
 * the caller's vector: six halo vertices, then six for any core.
 */
#include "platform/render/GlowSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace sg {

namespace {
// `right` and `up` are half extents; the two triangles share the diagonal.
void Square(const Vec3& at, const Vec3& right, const Vec3& up, const Vec4& c, std::vector<ColorVertex>& out) {
    out.push_back({at - right - up, c, {0, 0}});
    out.push_back({at - right + up, c, {0, 1}});
    out.push_back({at + right + up, c, {1, 1}});
    out.push_back({at - right - up, c, {0, 0}});
    out.push_back({at + right + up, c, {1, 1}});
    out.push_back({at + right - up, c, {1, 0}});
}
}  // namespace

void GlowSprite::OnEnable() {
    // A held handle means already listed; adding again would draw it twice.
    if (!effect_) effect_ = Renderer::Get().glows().Add(*this);
}

void GlowSprite::OnDisable() { Renderer::Get().glows().Remove(effect_); }

void GlowSprite::OnDestroy() { OnDisable(); }

void GlowSprite::AppendGeometry(const Vec3& cameraPosition, const Quat& cameraRotation, float now,
                                std::vector<ColorVertex>& out) const {
    const Vec3 at = transform().position();
    const float distance = glm::length(at - cameraPosition);
    // Small-angle width: size 1 and minAngle 0.01 at distance 500 give 5 units.
    const float across = std::max(size, distance * minAngle);
    float brightness = 1.0f;
    // Swings between 1 and 1 - pulse: pulse 0.4 dims to 0.6.
    if (pulse > 0.0f) brightness = 1.0f - pulse * (0.5f + 0.5f * std::sin(now * pulseRate * 6.2831853f));
    const Vec3 right = cameraRotation * Vec3(1, 0, 0), up = cameraRotation * Vec3(0, 1, 0);
    const float h = 0.5f * across;
    Square(at, right * h, up * h, Vec4(Vec3(color), color.a * brightness), out);
    if (coreShare > 0.0f) {
        const float c = h * coreShare;
        Square(at, right * c, up * c, Vec4(Vec3(coreColor), coreColor.a * brightness), out);
    }
}

}  // namespace sg
