// A lost OpenGL context: nothing is drawn while it is gone, and on a new one the renderer draws
// the same picture as before, from what it kept on the CPU.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/LineBatch.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sg::test {
namespace {

class Orbit : public Component {
public:
    void OnAfterRender(Camera&) override {
        LineBatch& lines = LineBatch::Current();
        lines.Begin();
        lines.Color(Vec4(0, 1, 0, 1));
        lines.Vertex(Vec3(-50, -3, 20));
        lines.Vertex(Vec3(50, -3, 20));
        lines.End();
    }
};

class RenderContextLoss : public RenderTest {
protected:
    SceneObject& Sphere(const Vec3& at, ShaderKind shader) {
        SceneObject& o = world().CreateObject("Sphere");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(Vec3(3.0f));
        o.AddComponent<MeshRenderer>(MeshFactory::UvSphere(), std::make_shared<Material>(shader));
        return o;
    }
    static int Differing(const Pixels& a, const Pixels& b) {
        int n = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
        return n;
    }
    static int Lit(const Pixels& p) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += p.Luma(x, y) > 0.2f;
        return n;
    }
};

TEST_F(RenderContextLoss, RenderANewContextShowsTheSamePictureAndOldNamesAreNeverDeletedOnIt) {
    // Everything that holds a GL object: both stereo eyes and the lens pass, the sky's stars,
    // lit and emissive meshes, lines, a font atlas and a sprite.
    StereoSetup stereo;
    stereo.enabled = true;
    stereo.ipd = 0.06f;
    stereo.k1 = 0.22f;
    stereo.k2 = 0.24f;
    stereo.fieldOfView = 80.0f;
    renderer_.ForceStereo(stereo);
    MakeCamera(Vec3(0, 0, -10)).clearFlags = CameraClear::Skybox;
    Sphere(Vec3(4, 0, 0), ShaderKind::Lit);
    world().CreateObject("Orbit").AddComponent<Orbit>();
    SceneObject& canvasObject = world().CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::ScreenOverlay);
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    Text& score = Widget<Text>(canvas, 20, 280, 400, 60);
    score.SetText("SCORE 10");
    score.SetFontSize(40);
    Widget<Image>(canvas, 500, 260, 80, 80).SetSprite("circle");
    // A second body, drawn once and then hidden, so its own mesh keeps names of the context
    // about to go; the stars and the lens take theirs after it.
    SceneObject& doomed = Sphere(Vec3(-4, 0, 0), ShaderKind::Emissive);
    Frame();
    doomed.SetActive(false);
    const Pixels before = Frame();
    ASSERT_GT(Lit(before), 2000) << "a picture to compare with";

    renderer_.LoseGL();
    window_.LoseContext();
    EXPECT_TRUE(window_.contextLost());
    EXPECT_FALSE(window_.RecoverContext()) << "held away until allowed back";
    world().BeginFrame();
    renderer_.Render(world(), View());
    world().EndFrame();
    int w = 0, h = 0;
    std::vector<uint8_t> none;
    EXPECT_FALSE(renderer_.ReadFrame(w, h, none)) << "nothing is drawn while the context is gone";

    window_.AllowContextBack();
    ASSERT_TRUE(window_.RecoverContext());
    EXPECT_EQ(window_.contextGeneration(), 1u);
    ASSERT_FALSE(renderer_.RestoreGL().has_value());
    // Its mesh goes once the new context has made all the rest again, under the same names
    // as before: deleting its old names now would delete some of those.
    Frame();
    world().MarkDestroy(doomed);
    world().EndFrame();
    const Pixels after = Frame();
    EXPECT_EQ(renderer_.stats().glError, 0u);
    EXPECT_EQ(Differing(before, after), 0) << "the picture before the loss, to the byte";
}

}  // namespace
}  // namespace sg::test
