// The renderer without a window: what logic sees of cameras, renderers, materials and effects
// in a headless run. None of these touch OpenGL.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/app/Application.h"
#include "platform/core/HandlePool.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlowSprite.h"
#include "platform/render/LineBatch.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestUtil.h"

namespace sg::test {
namespace {

// Drives a renderer, an application and a world through whole frames with no window open. Tests
// build objects in the world, some call Step to run one frame, and then they read state back from
// the components or from the renderer. Renderer and Application are reached through installed
// instances, so the constructor installs them before a test creates its first object. Members are
// destroyed in reverse order of declaration, so the world goes before the renderer and application
// that it was used with.
class Headless : public ::testing::Test {
protected:
    Headless() {
        Renderer::Install(&renderer);
        Application::Install(&app);
    }
    // This body runs before the members are destroyed, so objects still in the world are torn down
    // when no renderer or application is installed any more.
    ~Headless() override {
        Renderer::Install(nullptr);
        Application::Install(nullptr);
    }
    Camera& MakeCamera(const char* name, float depth, const Vec3& at = Vec3(0)) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        Camera& c = o.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    // The order matters. Starts and frame logic run first, so the view is collected from where
    // objects ended up this frame. Effects are stepped before Render so that what is drawn has
    // this frame's age, and EndFrame comes last, after everything that reads the world.
    void Step() {
        world.BeginFrame();
        world.RunStarts();
        world.RunFrame();
        FrameView view;
        view.Collect(world, cameras, canvases);
        view.time = float(world.clock().time());
        renderer.StepEffects(view.time, world.clock().deltaTime());
        renderer.Render(world, view);
        world.EndFrame();
    }
    Renderer renderer;
    Application app;
    World world{0.02};
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
};

TEST_F(Headless, CameraLooksAlongPlusZLeftHandedAndRaysRoundTrip) {
    // 800 by 400 gives the aspect of 2 expected below, and makes (400, 200) the centre pixel. The
    // camera is not rotated, so the ray through that pixel must run along +z.
    app.SetScreenSize(800, 400);
    Camera& cam = MakeCamera("cam", 0, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f) << "follows the screen";
    const Ray centre = cam.ScreenPointToRay(Vec2(400, 200));
    EXPECT_NEAR(glm::dot(centre.direction, Vec3(0, 0, 1)), 1.0f, 1e-5f);
    // +x is to the right of the screen, +y up.
    const Vec3 right = cam.WorldToScreenPoint(Vec3(2, 2, 13));
    // Seen from the camera at (1, 2, 3), this point is 1 up and 10 ahead, and the one before it is
    // 1 to the right and 10 ahead. The z of a screen point is that distance ahead: 13 - 3 = 10.
    const Vec3 up = cam.WorldToScreenPoint(Vec3(1, 3, 13));
    EXPECT_GT(right.x, 400.0f);
    EXPECT_GT(up.y, 200.0f);
    EXPECT_NEAR(right.z, 10.0f, 1e-4f);
    // Two corners and two pixels off centre. A swapped or mirrored axis would go unnoticed at the
    // centre but not at (123, 321).
    const Vec2 pixels[] = {{0, 0}, {799, 399}, {123, 321}, {400, 10}};
    for (const Vec2& px : pixels) {
        const Ray r = cam.ScreenPointToRay(px);
        // The distance of 57 is arbitrary: a point anywhere along a pixel's ray has to project
        // back to that pixel.
        const Vec3 back = cam.WorldToScreenPoint(r.GetPoint(57.0f));
        EXPECT_NEAR(back.x, px.x, 0.05f);
        EXPECT_NEAR(back.y, px.y, 0.05f);
    }
    // An aspect set by hand overrides the screen's until ResetAspect, which brings back 800 / 400
    // = 2.
    cam.SetAspect(0.5f);
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST_F(Headless, MainCameraIsTheTaggedOneAndOnlyTrackedCamerasTakeTheHeadPose) {
    Camera& other = MakeCamera("other", 0);
    Camera& main = MakeCamera("main", 1);
    main.sceneObject().SetTag("MainCamera");
    main.tracked = true;
    EXPECT_EQ(Camera::main(), &main);
    const Quat head = MathUtil::Euler(10, 20, 0);
    Camera::ApplyHeadPose(head, Vec3(0));
    EXPECT_LT(MathUtil::Angle(main.transform().localRotation(), head), 0.01f);
    // Quat takes w first, so (1, 0, 0, 0) is no rotation: the untracked camera was left alone.
    EXPECT_LT(MathUtil::Angle(other.transform().localRotation(), Quat(1, 0, 0, 0)), 0.01f);
    main.SetEnabled(false);
    // The camera called "other" is still enabled but has no tag, so there is no falling back to
    // it.
    EXPECT_EQ(Camera::main(), nullptr);
}

// Records the cameras it was told about, to check the after-render calls.
struct AfterRenderProbe : Component {
    // Points at a vector owned by the test. It must be set before the first Step, because the hook
    // uses it without a check.
    std::vector<std::string>* seen = nullptr;
    void OnAfterRender(Camera& c) override {
        seen->push_back(c.sceneObject().name());
        LineBatch& lines = LineBatch::Current();  // draws nothing headless, and must not fail
        lines.Begin();
        lines.Vertex(Vec3(0));
        lines.Vertex(Vec3(1));
        lines.End();
    }
};

TEST_F(Headless, EveryLiveComponentHearsOfEachEnabledCameraInDepthOrder) {
    MakeCamera("late", 5);
    MakeCamera("early", -1);
    MakeCamera("off", 0).SetEnabled(false);
    std::vector<std::string> seen;
    world.CreateObject("probe").AddComponent<AfterRenderProbe>().seen = &seen;
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.AddComponent<AfterRenderProbe>().seen = &seen;
    hidden.SetActive(false);
    Step();
    // Created in the order 5, -1, the cameras are reported as -1, 5. The disabled camera is not
    // reported, and the probe on the inactive object adds nothing, or each name would appear
    // twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(renderer.stats().drawCalls, 0);
}

TEST_F(Headless, MaterialInstanceLeavesTheSharedOneAndRenderersFollowTheirObjects) {
    auto mesh = MeshFactory::Quad();
    auto shared = std::make_shared<Material>(ShaderKind::Additive);
    shared->SetColor("_TintColor", Vec4(0.1f));
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    MeshRenderer& ra = a.AddComponent<MeshRenderer>(mesh, shared);
    MeshRenderer& rb = b.AddComponent<MeshRenderer>(mesh, shared);
    // Both renderers are counted as soon as they are added, before any frame has run.
    EXPECT_EQ(renderer.itemCount(), 2u);
    // The first call to material() gives this renderer its own copy and puts it in place of the
    // shared one. That is why sharedMaterial() returns the copy for this renderer below, while the
    // other still holds the original.
    ra.material().SetColor("_TintColor", Vec4(0.9f));
    EXPECT_EQ(ra.material().GetColor("_TintColor"), Vec4(0.9f));
    EXPECT_EQ(shared->GetColor("_TintColor"), Vec4(0.1f));
    EXPECT_EQ(rb.sharedMaterial(), shared);
    EXPECT_EQ(&ra.material(), ra.sharedMaterial().get()) << "the instance is made once";
    SceneObject::Destroy(a);
    // The count is read only after a full frame, so the test does not ask Destroy to remove the
    // renderer on the spot.
    Step();
    EXPECT_EQ(renderer.itemCount(), 1u);
}

TEST_F(Headless, ScreenshotWithoutAFrameWarnsOnce) {
    LogCapture log;
    EXPECT_FALSE(renderer.SaveScreenshot("/tmp/never.png"));
    EXPECT_EQ(log.Count("warning"), 1);
}

TEST(HandlePool, StaleHandlesAreRefusedAfterTheirSlotIsReused) {
    struct Tag;
    HandlePool<int, Tag> pool;
    const auto a = pool.Add(1);
    EXPECT_TRUE(pool.Remove(a));
    const auto b = pool.Add(2);
    // The slot is the same, so the index alone cannot tell the two handles apart. The old one must
    // still be refused, both for reading and for removing, or it would reach the value 2 that now
    // lives there.
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(pool.Get(a), nullptr);
    EXPECT_FALSE(pool.Remove(a));
    ASSERT_NE(pool.Get(b), nullptr);
    EXPECT_EQ(*pool.Get(b), 2);
}

// Closed meshes face outward: every triangle's clockwise normal points away from the centre
// more often than not, and the enclosed volume comes out positive.
TEST(MeshFactory, ClosedMeshesFaceOutward) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    };
    const Case cases[] = {{"sphere", MeshFactory::UvSphere()},
                          {"rock", MeshFactory::RockyIcosphere(11)},
                          {"bolt", MeshFactory::Bolt()},
                          {"fighter", MeshFactory::FighterHull()}};
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        double volume = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                       d = m.vertices[m.indices[i + 2]];
            // Each term is six times the signed volume of the tetrahedron between the centre and
            // the triangle; only the sign of the sum matters, so it is not divided. With the
            // centre at the origin, a = (0, 0, 1), b = (1, 0, 0) and d = (0, 1, 0) give the cross
            // product (1, 1, 1) and a term of 1. Swapping b and d gives -1, so a mesh wound inside
            // out sums to a negative volume.
            volume += double(glm::dot(a - m.boundsCenter(), glm::cross(b - a, d - a)));
        }
        EXPECT_GT(volume, 0.0) << c.name;
        EXPECT_EQ(m.normals.size(), m.vertices.size()) << c.name;
        EXPECT_GT(m.boundsRadius(), 0.0f) << c.name;
    }
}

TEST(MeshFactory, RocksAreRepeatableBySeedAndDifferAcrossSeeds) {
    const auto a = MeshFactory::RockyIcosphere(5), b = MeshFactory::RockyIcosphere(5);
    const auto c = MeshFactory::RockyIcosphere(6);
    // The vertices are compared exactly, with no tolerance: one seed must give identical floats
    // each time.
    EXPECT_EQ(a->vertices, b->vertices);
    EXPECT_NE(a->vertices, c->vertices);
}

TEST_F(Headless, TrailsForgetOldPointsAndBurstsFadeOutWithoutGrowing) {
    Camera& cam = MakeCamera("cam", 0);
    (void)cam;
    SceneObject& bolt = world.CreateObject("bolt");
    TrailRenderer& trail = bolt.AddComponent<TrailRenderer>();
    trail.time = 0.1f;
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 4; ++i) {
        bolt.transform().SetPosition(Vec3(0, 0, float(i)));
        Step();
    }
    EXPECT_EQ(trail.pointCount(), 4) << "one point per frame while young";
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(trail.pointCount(), 1) << "standing still, only a fresh point is kept";
    bolt.transform().SetPosition(Vec3(0, 0, 100));  // a pooled bolt put somewhere new
    // Clear restarts the path at the current position, so it has to come after the move. Called
    // before it, the trail would start from the old place.
    trail.Clear();
    EXPECT_EQ(trail.pointCount(), 1) << "the path starts again where the bolt is";

    SceneObject& boom = world.CreateObject("boom");
    ParticleBurst& burst = boom.AddComponent<ParticleBurst>();
    burst.lifetime = 0.1f;
    burst.Play();
    burst.Play();  // a second burst while full adds nothing
    EXPECT_EQ(burst.aliveCount(), burst.maxParticles);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_FALSE(burst.isPlaying());
}

TEST_F(Headless, AGlowKeepsItsSizeNearAndItsLeastAngleFarOff) {
    SceneObject& light = world.CreateObject("light");
    GlowSprite& glow = light.AddComponent<GlowSprite>();
    glow.size = 4.0f;
    glow.minAngle = 0.01f;
    glow.coreShare = 0.25f;
    struct Case {
        // The expected width is the larger of size and distance * minAngle. At 400 both are 4, the
        // point where the rule changes over; at 1000 it is 1000 * 0.01 = 10.
        float distance, across;
    } cases[] = {{10.0f, 4.0f}, {400.0f, 4.0f}, {1000.0f, 10.0f}, {5000.0f, 50.0f}};
    std::vector<ColorVertex> out;
    for (const Case& c : cases) {
        light.transform().SetPosition(Vec3(0, 0, c.distance));
        // AppendGeometry adds to the vector, so it is emptied for each case.
        out.clear();
        glow.AppendGeometry(Vec3(0.0f), Quat(1, 0, 0, 0), 0.0f, out);
        ASSERT_EQ(out.size(), 12u) << "a halo and its core";
        // Each quad is two triangles, six vertices, with the halo first. Vertices 0 and 2 lie on
        // opposite sides of the halo, and 6 and 8 are the same corners of the core.
        EXPECT_NEAR(out[2].position.x - out[0].position.x, c.across, 1e-3f) << c.distance;
        EXPECT_NEAR(out[8].position.x - out[6].position.x, 0.25f * c.across, 1e-3f) << c.distance;
    }
}

TEST_F(Headless, ABurstsFlashFadesOutOverItsTimeAfterTheParticles) {
    SceneObject& boom = world.CreateObject("boom");
    ParticleBurst& burst = boom.AddComponent<ParticleBurst>();
    burst.maxParticles = 4;
    burst.lifetime = 0.05f;
    burst.flashTime = 0.5f;
    burst.flashSize = 10.0f;
    burst.Play();
    std::vector<ColorVertex> out;
    burst.AppendGeometry(Quat(1, 0, 0, 0), out);
    // Six vertices for each of five quads. The flash comes first, so out[0] is a flash vertex both
    // here and after the particles have gone.
    EXPECT_EQ(out.size(), 6u * 5u) << "the flash and four particles";
    const float fresh = out[0].color.a;
    // 12 steps of 1/60 make 0.2 seconds, past the particles' 0.05 but short of the flash's 0.5.
    // The 30 further steps below bring it to 0.7, past both. Simulate is called directly so that
    // these times do not depend on the world's clock.
    for (int i = 0; i < 12; ++i) burst.Simulate(1.0f / 60.0f);
    out.clear();
    burst.AppendGeometry(Quat(1, 0, 0, 0), out);
    ASSERT_EQ(out.size(), 6u) << "the particles are gone, the flash is not";
    EXPECT_LT(out[0].color.a, fresh);
    EXPECT_TRUE(burst.isPlaying());
    for (int i = 0; i < 30; ++i) burst.Simulate(1.0f / 60.0f);
    EXPECT_FALSE(burst.isPlaying());
}

TEST(Material, NamedPropertiesKeepTheirKindAndDefaultToZero) {
    Material m(ShaderKind::Ring);
    m.SetVector("_Light", Vec4(2, 0, 0, 0));
    m.SetFloat("_InnerDiameter", 0.25f);
    EXPECT_EQ(m.GetVector("_Light"), Vec4(2, 0, 0, 0));
    EXPECT_FLOAT_EQ(m.GetFloat("_InnerDiameter"), 0.25f);
    EXPECT_EQ(m.color(), Vec4(1)) << "every material starts white";
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // Reading a name that was never set gives zero, so HasProperty is the way to tell a missing
    // property from one set to zero.
    EXPECT_EQ(m.GetColor("_Missing"), Vec4(0));
    EXPECT_TRUE(m.blended());
    EXPECT_FALSE(Material(ShaderKind::Lit).blended());
    EXPECT_EQ(Material(ShaderKind::Reticle).renderQueue(), 4000) << "the reticle draws over everything";
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

TEST(Sprites, BuiltinsAreMadeInCodeAndAnUnknownNameWarnsOnce) {
    for (const char* name : {"circle", "ring", "glow", "logo"}) {
        const Texture* t = Sprites::Find(name);
        ASSERT_NE(t, nullptr) << name;
        int opaque = 0;
        // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits
        // alpha only. The comparison adds 1 for each pixel with alpha above 20.
        for (size_t i = 3; i < t->pixels().size(); i += 4) opaque += t->pixels()[i] > 20;
        // More than a fiftieth of the pixels must show, and at least one must not. For a 64 by 64
        // texture that means a count from 82 to 4095.
        EXPECT_GT(opaque, t->width() * t->height() / 50) << name << " draws something";
        EXPECT_LT(opaque, t->width() * t->height()) << name << " is not a plain block";
    }
    LogCapture log;
    EXPECT_EQ(Sprites::Find("nothing-like-it"), nullptr);
    // The second lookup of the same name still returns null but must not add a second warning.
    EXPECT_EQ(Sprites::Find("nothing-like-it"), nullptr);
    EXPECT_EQ(log.Count("warning"), 1);
}

}  // namespace
}  // namespace sg::test
