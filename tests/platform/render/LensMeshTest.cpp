// The lens grid: each vertex sits where the lens shows its point of the eye image.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/LensMesh.h"

namespace sg {
namespace {

TEST(LensMesh, EachVertexShowsItsPointOfTheEyeImage) {
    struct Profile {
        float k1, k2, aspect;
    };
    for (const Profile& pr : {Profile{0.34f, 0.55f, 640.0f / 720.0f}, Profile{0.5f, 0.0f, 1.0f},
                              Profile{0.22f, 0.24f, 540.0f / 1200.0f}}) {
        LensMesh lens;
        lens.Build(pr.k1, pr.k2, pr.aspect, 8);
        ASSERT_EQ(lens.vertices().size(), 81u);
        ASSERT_EQ(lens.indices().size(), 8u * 8u * 6u);
        const auto g = [&](float r2) { return (1 + pr.k1 * r2 + pr.k2 * r2 * r2) / (1 + pr.k1 + pr.k2); };
        for (const LensMesh::Vertex& v : lens.vertices()) {
            const Vec2 p = v.position * Vec2(pr.aspect, 1.0f);
            const Vec2 s = p * g(p.x * p.x + p.y * p.y);
            const Vec2 uv = s / Vec2(pr.aspect, 1.0f) * 0.5f + 0.5f;
            EXPECT_NEAR(uv.x, v.uv.x, 1e-4f) << pr.k1 << " " << pr.aspect;
            EXPECT_NEAR(uv.y, v.uv.y, 1e-4f) << pr.k1 << " " << pr.aspect;
        }
        // The eye's top and bottom centres meet the screen's edges; its corners are pulled in,
        // so the screen's corners stay uncovered (black).
        const auto& vs = lens.vertices();
        EXPECT_NEAR(vs[4].position.y, -1.0f, 1e-4f);
        EXPECT_NEAR(vs[76].position.y, 1.0f, 1e-4f);
        EXPECT_LT(std::fabs(vs[80].position.x), 0.99f);
        EXPECT_LT(std::fabs(vs[80].position.y), 0.99f);
        EXPECT_TRUE(lens.Matches(pr.k1, pr.k2, pr.aspect));
        EXPECT_FALSE(lens.Matches(pr.k1 + 0.1f, pr.k2, pr.aspect));
    }
}

}  // namespace
}  // namespace sg
