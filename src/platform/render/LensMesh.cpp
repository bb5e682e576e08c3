#include "platform/render/LensMesh.h"

#include <cmath>

namespace sg {

bool LensMesh::Shows(float k1, float k2, float aspect, Vec2 p) {
    const Vec2 q = p * Vec2(aspect, 1.0f);
    const float r2 = q.x * q.x + q.y * q.y;
    const Vec2 s = p * ((1.0f + k1 * r2 + k2 * r2 * r2) / (1.0f + k1 + k2));
    return std::fabs(s.x) <= 1.0f && std::fabs(s.y) <= 1.0f;
}

void LensMesh::Build(float k1, float k2, float aspect) {
    k1_ = k1;
    k2_ = k2;
    aspect_ = aspect;
    // The largest cut c (along each edge from a corner) whose corner triangle the lens shows
    // nothing of, found by bisection over a fine sampling of the triangle; a margin of half a
    // percent keeps the pixels on the image's edge inside.
    const auto cornerDark = [&](float c) {
        constexpr int n = 64;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; i + j <= n; ++j)
                if (Shows(k1, k2, aspect, Vec2(1.0f - c * float(i) / n, 1.0f - c * float(j) / n)))
                    return false;
        return true;
    };
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (cornerDark(mid) ? lo : hi) = mid;
    }
    const float c = std::fmax(0.0f, lo - 0.005f), e = 1.0f - c;
    // Counter-clockwise from the bottom edge's left end.
    positions_ = {{-e, -1}, {e, -1}, {1, -e}, {1, e}, {e, 1}, {-e, 1}, {-1, e}, {-1, -e}};
    // A middle band from the bottom edge to the top one, and a cap at each side: three long
    // edges inside instead of a fan's five.
    indices_ = {0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4, 5, 6, 7, 5, 7, 0};
}

}  // namespace sg
