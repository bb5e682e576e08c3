// The lens's octagon: it holds every pixel the lens shows and leaves out corners it does not.

#include <gtest/gtest.h>

#include "platform/render/LensMesh.h"

namespace sg {
namespace {

// Inside the convex, counter-clockwise polygon, edges included.
bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-6f) return false;
    }
    return true;
}

TEST(LensMesh, HoldsEveryPixelTheLensShowsAndCutsTheDarkCorners) {
    struct Profile {
        float k1, k2, aspect, minCut;  // minCut: how far along each edge the corners are cut at least
    };
    for (const Profile& pr :
         {Profile{0.34f, 0.55f, 640.0f / 720.0f, 0.25f}, Profile{0.5f, 0.0f, 1.0f, 0.1f},
          Profile{0.22f, 0.24f, 540.0f / 1200.0f, 0.02f}, Profile{0.0f, 0.0f, 1.0f, 0.0f}}) {
        LensMesh lens;
        lens.Build(pr.k1, pr.k2, pr.aspect);
        const auto& poly = lens.positions();
        ASSERT_EQ(poly.size(), 8u);
        ASSERT_EQ(lens.indices().size(), 18u);
        constexpr int n = 200;
        int shown = 0;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const Vec2 p(-1.0f + 2.0f * float(i) / n, -1.0f + 2.0f * float(j) / n);
                if (!LensMesh::Shows(pr.k1, pr.k2, pr.aspect, p)) continue;
                ++shown;
                ASSERT_TRUE(Inside(poly, p)) << pr.k1 << " " << pr.aspect << " at " << p.x << ", " << p.y;
            }
        EXPECT_GT(shown, n * n / 2);
        // The eye's top and bottom centres meet the half's edges.
        EXPECT_TRUE(LensMesh::Shows(pr.k1, pr.k2, pr.aspect, Vec2(0.0f, 0.999f)));
        EXPECT_GE(poly[0].x, -1.0f + pr.minCut) << pr.k1 << " " << pr.aspect;
        EXPECT_EQ(Inside(poly, Vec2(0.999f, 0.999f)), pr.k1 == 0.0f && pr.k2 == 0.0f);
        EXPECT_TRUE(lens.Matches(pr.k1, pr.k2, pr.aspect));
        EXPECT_FALSE(lens.Matches(pr.k1 + 0.1f, pr.k2, pr.aspect));
    }
}

}  // namespace
}  // namespace sg
