#include "platform/render/LensMesh.h"

#include <algorithm>
#include <cmath>

namespace sg {

void LensMesh::Build(float k1, float k2, float aspect, int cells) {
    k1_ = k1;
    k2_ = k2;
    aspect_ = aspect;
    const auto g = [&](float r2) { return (1.0f + k1 * r2 + k2 * r2 * r2) / (1.0f + k1 + k2); };
    // The screen radius that shows the eye image's radius rho: r g(r²) grows with r, so bisect.
    const auto screenRadius = [&](float rho) {
        float lo = 0.0f, hi = 2.0f * std::max(rho, 1.0f);
        for (int i = 0; i < 8 && hi * g(hi * hi) < rho; ++i) hi *= 2.0f;
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (lo + hi);
            (mid * g(mid * mid) < rho ? lo : hi) = mid;
        }
        return 0.5f * (lo + hi);
    };
    const int n = cells + 1;
    vertices_.resize(size_t(n) * size_t(n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const Vec2 uv(float(i) / float(cells), float(j) / float(cells));
            const Vec2 s = (uv * 2.0f - 1.0f) * Vec2(aspect, 1.0f);
            const float rho = std::sqrt(s.x * s.x + s.y * s.y);
            const Vec2 p = rho > 0.0f ? s * (screenRadius(rho) / rho) : s;
            vertices_[size_t(j * n + i)] = {p / Vec2(aspect, 1.0f), uv};
        }
    indices_.clear();
    indices_.reserve(size_t(cells) * size_t(cells) * 6);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const uint32_t a = uint32_t(j * n + i), b = a + 1, c = a + uint32_t(n), d = c + 1;
            indices_.insert(indices_.end(), {a, b, d, a, d, c});
        }
}

}  // namespace sg
