// The comfort vignette pass: each view's edges darkened, its middle left alone, in one view or
// in both eyes; at strength 0 the frame is the frame without it.

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFixture.h"

namespace sg::test {
namespace {

class RenderVignette : public RenderTest {
protected:
    // A white wall filling the view.
    void Wall() {
        MakeCamera(Vec3(0));
        SceneObject& o = world().CreateObject("Wall");
        o.transform().SetPosition(Vec3(0, 0, 5));
        o.transform().SetLocalScale(Vec3(40.0f));
        o.AddComponent<MeshRenderer>(MeshFactory::Quad(), std::make_shared<Material>(ShaderKind::Emissive));
    }
};

TEST_F(RenderVignette, RenderEdgesOfEachViewDimAndTheMiddleStays) {
    // Without a window SetUp returns before it sets up the renderer, so nothing may be drawn past
    // this point.
    if (!window_.isOpen()) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    Wall();
    // Taken before any strength is set, this is the reference for both the strength 0 frame and
    // the dimmed one.
    const Pixels plain = Frame();
    renderer_.SetVignette(0.0f);
    EXPECT_EQ(Frame().rgba, plain.rgba) << "strength 0 draws nothing";

    renderer_.SetVignette(0.9f);
    const Pixels mono = Frame();
    const int w = mono.width, h = mono.height;
    EXPECT_NEAR(mono.Luma(w / 2, h / 2), plain.Luma(w / 2, h / 2), 0.01f) << "the middle";
    // Points 2 or 3 pixels from the left, right and top edges and from one corner, each compared
    // with the same pixel of the plain frame.
    for (const auto& [x, y] :
         {std::pair{2, h / 2}, std::pair{w - 3, h / 2}, std::pair{w / 2, 2}, std::pair{3, 3}})
        EXPECT_LT(mono.Luma(x, y), 0.25f * plain.Luma(x, y)) << x << "," << y;
    // In a frame 640 wide, column 160 must be brighter than column 4 but still dimmer than without
    // the pass, which rules out a hard-edged border.
    EXPECT_GT(mono.Luma(w / 4, h / 2), mono.Luma(4, h / 2)) << "darker toward the edge, smoothly";
    EXPECT_LT(mono.Luma(w / 4, h / 2), plain.Luma(w / 4, h / 2));

    StereoSetup s;
    s.enabled = true;
    s.fieldOfView = 60.0f;
    // The strength is still 0.9 here, so the stereo frame is dimmed too.
    renderer_.ForceStereo(s);
    const Pixels eyes = Frame();
    for (int e = 0; e < 2; ++e) {
        SCOPED_TRACE(e == 0 ? "left eye" : "right eye");
        // With a width of 640 the halves start at 0 and 320, and their middles are columns 160 and
        // 480.
        const int x0 = e * w / 2, mid = x0 + w / 4;
        EXPECT_GT(eyes.Luma(mid, h / 2), 0.9f) << "each eye's middle";
        // The outer side is the window's own edge: column 8 for the left eye, 632 for the right.
        EXPECT_LT(eyes.Luma(e == 0 ? x0 + 8 : x0 + w / 2 - 8, h / 2), 0.5f * eyes.Luma(mid, h / 2))
            << "each eye's outer side";
        EXPECT_LT(eyes.Luma(mid, 30), 0.5f * eyes.Luma(mid, h / 2)) << "each eye's top";
    }
    renderer_.SetVignette(0.0f);
}

}  // namespace
}  // namespace sg::test
