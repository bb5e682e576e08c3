#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace sg {

void TrailRenderer::OnEnable() {
    if (!effect_) effect_ = Renderer::Get().trails().Add(*this);
}

void TrailRenderer::OnDisable() { Renderer::Get().trails().Remove(effect_); }

void TrailRenderer::OnDestroy() { OnDisable(); }

void TrailRenderer::Clear() {
    // Kept as the first point, so a bolt fired from a muzzle and gone far by its first frame
    // still draws its streak from where it left.
    head_ = 0;
    points_[0] = Point{transform().position(), Time::time()};
    count_ = 1;
}

void TrailRenderer::Sample(float now) {
    while (count_ > 0 && now - At(0).time > time) {
        head_ = (head_ + 1) % kMaxPoints;
        --count_;
    }
    if (!emitting) return;
    const Vec3 p = transform().position();
    if (count_ > 0) {
        const Vec3 d = p - At(count_ - 1).position;
        if (maxJump > 0.0f && glm::dot(d, d) > maxJump * maxJump)
            count_ = 0;  // put somewhere new: no streak across the gap
        else if (glm::dot(d, d) < minVertexDistance * minVertexDistance)
            return;
    }
    if (count_ == kMaxPoints) {  // full: the oldest point makes room
        head_ = (head_ + 1) % kMaxPoints;
        --count_;
    }
    points_[(head_ + count_) % kMaxPoints] = Point{p, now};
    ++count_;
}

void TrailRenderer::AppendGeometry(const Vec3& cameraPosition, float now,
                                   std::vector<ColorVertex>& out) const {
    if (count_ == 0) return;
    // The live head is the object itself, so the ribbon reaches it between samples.
    const Vec3 headPos = transform().position();
    auto pointAt = [&](int i) { return i == count_ ? headPos : At(i).position; };
    auto ageAt = [&](int i) { return i == count_ ? 0.0f : MathUtil::Clamp01((now - At(i).time) / time); };
    for (int i = 0; i < count_; ++i) {
        const Vec3 a = pointAt(i), b = pointAt(i + 1);
        const Vec3 along = b - a;
        if (glm::dot(along, along) < 1e-12f) continue;
        const Vec3 toCam = cameraPosition - (a + b) * 0.5f;
        Vec3 side = glm::cross(along, toCam);
        const float len = glm::length(side);
        if (len < 1e-9f) continue;
        side /= len;
        const float ta = ageAt(i), tb = ageAt(i + 1);
        const float widen =
            startWidth > 0.0f ? std::max(1.0f, glm::length(toCam) * minAngularWidth / startWidth) : 1.0f;
        const Vec3 sa = side * (0.5f * widen * MathUtil::Lerp(startWidth, endWidth, ta));
        const Vec3 sb = side * (0.5f * widen * MathUtil::Lerp(startWidth, endWidth, tb));
        const Vec4 ca = glm::mix(startColor, endColor, ta), cb = glm::mix(startColor, endColor, tb);
        out.push_back({a - sa, ca, {0, 0.5f}});
        out.push_back({a + sa, ca, {1, 0.5f}});
        out.push_back({b + sb, cb, {1, 0.5f}});
        out.push_back({a - sa, ca, {0, 0.5f}});
        out.push_back({b + sb, cb, {1, 0.5f}});
        out.push_back({b - sb, cb, {0, 0.5f}});
    }
}

}  // namespace sg
