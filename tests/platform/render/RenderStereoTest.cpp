// Stereo frames: the two halves of the window show the eyes, offset by the eye separation,
// barrel-distorted for the viewer's lenses; the starfield shows no parallax.

#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/xr/XR.h"

namespace sg::test {
namespace {

class RenderStereo : public RenderTest {
protected:
    void Stereo(float ipd, float k1, float k2) {
        StereoSetup s;
        s.enabled = true;
        s.ipd = ipd;
        s.k1 = k1;
        s.k2 = k2;
        s.fieldOfView = 60.0f;
        renderer_.ForceStereo(s);
    }
    void Emissive(const std::shared_ptr<Mesh>& mesh, const Vec3& at, const Vec3& scale) {
        SceneObject& o = world().CreateObject("Thing");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        o.AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(ShaderKind::Emissive));
    }
    // Mean x of the pixels of one row inside [x0, x1) that pass `test`, relative to x0; −1 if none.
    template <class Fn>
    static float MeanX(const Pixels& p, int row, int x0, int x1, Fn&& test) {
        float sum = 0;
        int n = 0;
        for (int x = x0; x < x1; ++x)
            if (test(p.At(x, row))) sum += float(x - x0), ++n;
        return n ? sum / float(n) : -1.0f;
    }
    static float BrightX(const Pixels& p, int row, int x0, int x1) {
        return MeanX(p, row, x0, x1, [](Vec3 c) { return c.r + c.g + c.b > 1.5f; });
    }
};

TEST_F(RenderStereo, RenderHalvesAreOffsetByTheEyeSeparation) {
    MakeCamera(Vec3(0));
    const float ipd = 0.4f, depth = 4.0f;
    Stereo(ipd, 0.0f, 0.0f);
    Emissive(MeshFactory::UvSphere(), Vec3(0, 0, depth), Vec3(0.3f));
    const Pixels p = Frame();
    const int half = p.width / 2, row = p.height / 2;
    const float left = BrightX(p, row, 0, half), right = BrightX(p, row, half, p.width);
    ASSERT_GE(left, 0.0f);
    ASSERT_GE(right, 0.0f);
    // Each eye sits half the separation off centre; the near object shifts the other way.
    const float aspect = float(half) / float(p.height);
    const float focal = 1.0f / (aspect * std::tan(30.0f * MathUtil::kDeg2Rad));
    const float expected = ipd / depth * focal * float(half) * 0.5f;
    EXPECT_NEAR(left - right, expected, 2.0f);
    EXPECT_GT(left, float(half) * 0.5f) << "the left eye sees it right of centre";
}

TEST_F(RenderStereo, RenderLensDistortionBendsStraightLinesAtTheEdges) {
    MakeCamera(Vec3(0));
    // A tall thin bar toward the outer side of the view.
    Emissive(MeshFactory::Quad(), Vec3(1.2f, 0, 4), Vec3(0.05f, 8.0f, 1.0f));
    auto bend = [&](float k1) {
        Stereo(0.0f, k1, 0.0f);
        const Pixels p = Frame();
        const int half = p.width / 2;
        const float mid = BrightX(p, p.height / 2, 0, half);
        const float high = BrightX(p, p.height / 4, 0, half);
        EXPECT_GE(mid, 0.0f);
        EXPECT_GE(high, 0.0f);
        return mid - high;  // > 0: the line bows outward in the middle
    };
    EXPECT_NEAR(bend(0.0f), 0.0f, 1.0f) << "without lenses the bar stays straight";
    EXPECT_GT(bend(0.5f), 6.0f) << "barrel distortion pulls the ends of the bar in";
}

// Dynamic resolution draws the eyes into smaller targets; the lens pass must read each eye's
// whole image from them, so the picture only softens. A target left at the full scale's size
// would shrink each eye's image into a corner, and a wrong offset would show one eye's edge in
// the other half. Going back to the full scale makes the full targets again, to the bit.
TEST_F(RenderStereo, RenderLowerEyeScaleShowsTheSamePictureInEachHalf) {
    MakeCamera(Vec3(0));
    Emissive(MeshFactory::UvSphere(), Vec3(0.9f, 0.4f, 4), Vec3(0.5f));
    Emissive(MeshFactory::Quad(), Vec3(-0.8f, -0.3f, 4), Vec3(0.6f, 0.3f, 1.0f));
    auto frameAt = [&](float eyeScale) {
        StereoSetup s;
        s.enabled = true;
        s.ipd = 0.2f;
        s.fieldOfView = 60.0f;
        s.eyeScale = eyeScale;
        renderer_.ForceStereo(s);
        return Frame();
    };
    const Pixels full = frameAt(0.0f), low = frameAt(0.8f);
    ASSERT_EQ(full.width, low.width);
    const int half = full.width / 2;
    for (const int row : {full.height / 2 - 30, full.height / 2 + 22}) {
        for (const int x0 : {0, half}) {
            const float a = BrightX(full, row, x0, x0 + half), b = BrightX(low, row, x0, x0 + half);
            ASSERT_GE(a, 0.0f) << "row " << row << " half at " << x0;
            EXPECT_NEAR(a, b, 1.5f) << "row " << row << " half at " << x0;
        }
    }
    int differing = 0;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x) differing += std::fabs(full.Luma(x, y) - low.Luma(x, y)) > 0.25f;
    // Only the softer edges differ.
    EXPECT_LT(differing, full.width * full.height / 100);
    // The full scale given outright is the default picture, to the bit.
    const Pixels same = frameAt(1.3f);
    EXPECT_EQ(same.rgba, full.rgba);
}

TEST_F(RenderStereo, RenderStarsHaveNoParallaxInEitherEye) {
    Camera& cam = MakeCamera(Vec3(0));
    cam.clearFlags = CameraClear::Skybox;
    Stereo(0.5f, 0.3f, 0.2f);
    const Pixels p = Frame();
    const int half = p.width / 2;
    int differing = 0, stars = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < half; ++x) {
            stars += p.Luma(x, y) > 0.2f;
            differing += std::fabs(p.Luma(x, y) - p.Luma(x + half, y)) > 0.02f;
        }
    EXPECT_GT(stars, 10);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

// The gaze reticle, set up as the gaze pointer does: a ring on an object at the camera, sized
// and placed by its material; it shows at the depth it is given and over what is nearer.
TEST_F(RenderStereo, RenderReticleSitsAtItsDistanceInBothEyesAndOverEverything) {
    Camera& cam = MakeCamera(Vec3(0));
    SceneObject& pointer = world().CreateObject("GazePointer", &cam.transform());
    auto material = std::make_shared<Material>(ShaderKind::Reticle);
    material->SetColor(Vec4(0, 1, 0, 1));
    const float distance = 2.0f;
    material->SetFloat("_InnerDiameter", 0.0f);
    material->SetFloat("_OuterDiameter", 0.05f * distance);
    material->SetFloat("_DistanceInMeters", distance);
    pointer.AddComponent<MeshRenderer>(MeshFactory::ReticleRing(), material);
    // A wall nearer than the reticle: it must not hide it.
    Emissive(MeshFactory::Quad(), Vec3(0, 0, 1.0f), Vec3(3.0f));
    const float ipd = 0.3f;
    Stereo(ipd, 0.0f, 0.0f);
    const Pixels p = Frame();
    const int half = p.width / 2, row = p.height / 2;
    auto greenX = [&](int x0) {
        return MeanX(p, row, x0, x0 + half, [](Vec3 c) { return c.g > 0.8f && c.r < 0.3f; });
    };
    const float left = greenX(0), right = greenX(half);
    ASSERT_GE(left, 0.0f) << "the ring shows over the nearer wall";
    ASSERT_GE(right, 0.0f);
    const float aspect = float(half) / float(p.height);
    const float focal = 1.0f / (aspect * std::tan(30.0f * MathUtil::kDeg2Rad));
    EXPECT_NEAR(left - right, ipd / distance * focal * float(half) * 0.5f, 2.0f)
        << "its disparity is that of its distance, not of the wall";
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

TEST_F(RenderStereo, RenderCameraPlaneCanvasShowsInBothEyesAtItsDistance) {
    MakeCamera(Vec3(0));
    SceneObject& canvasObj = world().CreateObject("Hud");
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::CameraPlane);
    const float distance = 1.5f;
    canvas.SetPlaneDistance(distance);
    SceneObject& box = world().CreateObject("Marker", &canvas.transform());
    RectTransform& rt = box.AddComponent<RectTransform>();
    rt.SetSizeDelta(Vec2(30, 30));  // centred on the canvas
    box.AddComponent<Image>().SetColor(Vec4(1, 0, 1, 1));
    const float ipd = 0.2f;
    Stereo(ipd, 0.0f, 0.0f);
    const Pixels p = Frame();
    const int half = p.width / 2, row = p.height / 2;
    auto magentaX = [&](int x0) {
        return MeanX(p, row, x0, x0 + half, [](Vec3 c) { return c.r > 0.8f && c.b > 0.8f && c.g < 0.2f; });
    };
    const float left = magentaX(0), right = magentaX(half);
    ASSERT_GE(left, 0.0f);
    ASSERT_GE(right, 0.0f);
    const float aspect = float(half) / float(p.height);
    const float focal = 1.0f / (aspect * std::tan(30.0f * MathUtil::kDeg2Rad));
    EXPECT_NEAR(left - right, ipd / distance * focal * float(half) * 0.5f, 2.0f);
}

}  // namespace
}  // namespace sg::test
