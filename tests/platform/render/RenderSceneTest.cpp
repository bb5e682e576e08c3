// Pixels of real frames: the lit sphere, instancing, the starfield and screenshots.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "RenderFixture.h"
#include "platform/render/LineBatch.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/PngWriter.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestUtil.h"

namespace sg::test {
namespace {

// The mesh is scaled by the diameter, so 4 gives a radius of 2. Each call makes its own material,
// so spheres in one scene can differ in colour.
MeshRenderer& AddSphere(World& w, const Vec3& at, float diameter, ShaderKind shader, const Vec4& color) {
    SceneObject& o = w.CreateObject("Sphere");
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(Vec3(diameter));
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    return o.AddComponent<MeshRenderer>(MeshFactory::UvSphere(), material);
}

// Light comes from the world origin, so a sphere centred at x = 5 is bright toward smaller x. From
// z = -20 the camera sees it side-on, with the lit and the dark part both in view.
TEST_F(RenderTest, RenderLitSphereFacesTheSunAtTheOrigin) {
    // The sphere sits to the right of the Sun; its left side faces the light.
    Camera& cam = MakeCamera(Vec3(0, 0, -20));
    const Vec3 centre(5, 0, 0);
    AddSphere(world(), centre, 4.0f, ShaderKind::Lit, Vec4(1));
    const Pixels p = Frame();

    const Vec3 s = cam.WorldToScreenPoint(centre);
    // This point lies one radius (2) right of the centre, so the difference in x gives the radius
    // in pixels whatever the field of view is.
    const Vec3 edge = cam.WorldToScreenPoint(centre + Vec3(2, 0, 0));
    // Screen points count y from the bottom while Pixels::At counts rows from the top: in a frame
    // of 360 rows, y = 180 becomes row 179.
    const int cx = int(s.x), cy = p.height - 1 - int(s.y);
    const int r = int(edge.x - s.x);
    ASSERT_GT(r, 10);
    EXPECT_GT(p.Luma(cx, cy), 0.03f) << "the sphere is where the camera says it is";
    EXPECT_GT(p.Luma(cx - r * 7 / 10, cy), 0.5f) << "lit toward the Sun";
    EXPECT_LT(p.Luma(cx + r * 7 / 10, cy), 0.15f) << "dark away from it";
    EXPECT_LT(p.Luma(cx - 2 * r, cy), 0.02f) << "nothing beside it";
    EXPECT_LT(p.Luma(cx, cy - 2 * r), 0.02f);
}

TEST_F(RenderTest, RenderManyIdenticalObjectsCostTheSameDrawCalls) {
    MakeCamera(Vec3(0, 0, -60));
    auto mesh = MeshFactory::RockyIcosphere(3, 0);  // no distant stand-in: one batch
    auto material = std::make_shared<Material>(ShaderKind::Lit);
    // Each call adds to the same world, so the second frame holds 10 + 990 = 1000 rocks. Numbering
    // restarts at 0, so the first ten new rocks lie exactly on the old ones and still count as
    // instances. The stats are returned by value, so the second frame cannot change the first
    // result.
    auto drawCallsWith = [&](int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& o = world().CreateObject("Rock");
            o.transform().SetPosition(
                Vec3(float(i % 20) * 2 - 20, float(i / 20 % 20) * 2 - 20, float(i / 400) * 2));
            o.AddComponent<MeshRenderer>(mesh, material);
        }
        Frame();
        return renderer_.stats();
    };
    const RenderStats few = drawCallsWith(10);
    const RenderStats many = drawCallsWith(990);
    EXPECT_EQ(few.instances, 10);
    EXPECT_EQ(many.instances, 1000);
    EXPECT_EQ(few.drawCalls, many.drawCalls);
}

TEST_F(RenderTest, RenderDistantRocksUseTheirCoarserStandIn) {
    MakeCamera(Vec3(0));
    auto rock = MeshFactory::RockyIcosphere(4, 1);
    ASSERT_TRUE(rock->lod);
    auto material = std::make_shared<Material>(ShaderKind::Lit);
    SceneObject& o = world().CreateObject("Rock");
    o.AddComponent<MeshRenderer>(rock, material);
    o.transform().SetPosition(Vec3(0, 0, 5));
    Frame();
    EXPECT_EQ(renderer_.stats().triangles, int(rock->indices.size() / 3));
    // The same object is moved, so only its distance, 5 and then 500, can explain the new triangle
    // count.
    o.transform().SetPosition(Vec3(0, 0, 500));
    Frame();
    EXPECT_EQ(renderer_.stats().triangles, int(rock->lod->indices.size() / 3));
}

TEST_F(RenderTest, RenderScreenshotIsAPngOfTheFrameAndABadPathOnlyWarns) {
    MakeCamera(Vec3(0, 0, -20));
    AddSphere(world(), Vec3(0), 6.0f, ShaderKind::Emissive, Vec4(1, 0.5f, 0, 1));
    Frame();
    TempDir dir;
    const std::string path = dir.File("shot.png");
    ASSERT_TRUE(renderer_.SaveScreenshot(path));
    std::ifstream f(path, std::ios::binary);
    unsigned char head[24] = {};
    f.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    // A PNG has 8 signature bytes, then the header chunk's length and type in 4 bytes each, so the
    // width starts at byte 16 and the height at 20. Both are big-endian: 0, 0, 2, 128 reads as 2 *
    // 256 + 128 = 640.
    const int w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
    const int h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
    EXPECT_EQ(w, window_.drawableWidth());
    EXPECT_EQ(h, window_.drawableHeight());

    LogCapture log;
    EXPECT_FALSE(renderer_.SaveScreenshot(dir.File("no/such/dir/shot.png")));
    EXPECT_EQ(log.Count("warning"), 1);
}

// A scene in which no camera draws (one still being built) shows black, in mono and stereo,
// not the picture the last camera left.
TEST_F(RenderTest, RenderWithNoCameraClearsTheScreen) {
    for (const bool stereo : {false, true}) {
        SCOPED_TRACE(stereo ? "stereo" : "mono");
        StereoSetup setup;
        setup.enabled = stereo;
        renderer_.ForceStereo(setup);
        Camera& cam = MakeCamera(Vec3(0, 0, -20));
        AddSphere(world(), Vec3(0), 12.0f, ShaderKind::Emissive, Vec4(1, 1, 1, 1));
        // In stereo the left eye's picture fills the left half of the window, so its centre is at
        // a quarter of the width: x = 160 of 640, against 320 in mono.
        const int x = stereo ? kWidth / 4 : kWidth / 2;
        ASSERT_GT(Frame().Luma(x, kHeight / 2), 0.5f);
        // The sphere stays in the world, so a bright pixel now could only be left over from the
        // frame before.
        cam.SetEnabled(false);
        EXPECT_LT(Frame().Luma(x, kHeight / 2), 0.02f);
        // Drops this pass's camera and sphere, so that world() builds an empty world for the
        // stereo pass.
        world_.reset();
    }
}

TEST_F(RenderTest, RenderStarfieldFillsTheSkyOnly) {
    Camera& cam = MakeCamera(Vec3(0));
    cam.clearFlags = CameraClear::Skybox;
    AddSphere(world(), Vec3(0, 0, 10), 8.0f, ShaderKind::Emissive, Vec4(0.2f, 0.2f, 0.2f, 1));
    const Pixels p = Frame();
    int stars = 0;
    // Counts only the left sixth, 106 of 640 columns, away from the sphere in the middle.
    for (int y = 0; y < p.height; y += 1)
        for (int x = 0; x < p.width / 6; ++x) stars += p.Luma(x, y) > 0.2f;
    EXPECT_GT(stars, 10) << "stars at the edge of the view";
    const Vec3 mid = p.At(p.width / 2, p.height / 2);
    EXPECT_NEAR(mid.r, 0.2f, 0.02f) << "no star shows through a body";
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

// Draws one horizontal line across the view after each camera, as orbit rings do.
struct LineProbe : Component {
    void OnAfterRender(Camera&) override {
        LineBatch& lines = LineBatch::Current();
        lines.Begin();
        lines.Color(Vec4(0, 1, 0, 1));
        // At depth 20, ends at x = -50 and 50 lie about 68 degrees to either side, so the line
        // runs far past the middle of the view. The colour is set before the vertices that use it.
        lines.Vertex(Vec3(-50, 0, 20));
        lines.Vertex(Vec3(50, 0, 20));
        lines.End();
    }
};

TEST_F(RenderTest, RenderLinesTrailsAndBurstsGlow) {
    MakeCamera(Vec3(0));
    world().CreateObject("Orbit").AddComponent<LineProbe>();
    SceneObject& bolt = world().CreateObject("Bolt");
    TrailRenderer& trail = bolt.AddComponent<TrailRenderer>();
    trail.time = 10.0f;
    trail.minVertexDistance = 0.01f;
    // Equal start and end values keep width and colour the same along the trail, so the colour
    // checks below do not depend on a point's age. The burst is set up likewise, and its zero
    // speed keeps it in one place.
    trail.startWidth = trail.endWidth = 1.0f;
    trail.startColor = trail.endColor = Vec4(1, 0, 0, 1);
    SceneObject& boom = world().CreateObject("Boom");
    boom.transform().SetPosition(Vec3(0, -4, 20));
    ParticleBurst& burst = boom.AddComponent<ParticleBurst>();
    burst.speedMin = burst.speedMax = 0.0f;
    burst.startColor = burst.endColor = Vec4(0, 0, 1, 1);
    burst.startSize = burst.endSize = 3.0f;
    burst.lifetime = 100.0f;
    // A frame is run at each height (0, 2 and 4) so that the trail can follow the move; the steps
    // are far above minVertexDistance.
    for (int i = 0; i < 3; ++i) {  // the bolt flies up the left side
        bolt.transform().SetPosition(Vec3(-6, float(i) * 2.0f, 20));
        Frame();
    }
    burst.Play();
    const Pixels p = Frame();
    auto count = [&](auto&& test) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += test(p.At(x, y));
        return n;
    };
    // Line, trail and burst are pure green, red and blue, so one channel tells them apart in a
    // single frame.
    EXPECT_GT(count([](Vec3 c) { return c.g > 0.8f && c.r < 0.2f; }), p.width / 2)
        << "the line crosses the view";
    EXPECT_GT(count([](Vec3 c) { return c.r > 0.5f && c.g < 0.2f; }), 50) << "the trail";
    EXPECT_GT(count([](Vec3 c) { return c.b > 0.5f && c.r < 0.2f; }), 50) << "the burst";
}

}  // namespace
}  // namespace sg::test
