// Pixels of drawn UI: text with rich-text colours, filled boxes, sliders, and a camera-plane
// canvas in front of the camera.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sg::test {
namespace {

class RenderUi : public RenderTest {
protected:
    // Dereferences the main camera unchecked, so a test has to call MakeCamera before this.
    Camera& cam() { return *Camera::main(); }
    Canvas& MakeCanvas(CanvasRenderMode mode) {
        SceneObject& o = world().CreateObject("Canvas");
        Canvas& c = o.AddComponent<Canvas>();
        c.SetRenderMode(mode);
        // Keeps one canvas unit equal to one window pixel, so the numbers given to Widget can be
        // used again as the box given to Count.
        c.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        return c;
    }
    // Counts pixels in a window-pixel box (y up, like the canvas) that pass `test`.
    template <class Fn>
    static int Count(const Pixels& p, int x0, int y0, int x1, int y1, Fn&& test) {
        int n = 0;
        // The upper bounds are exclusive, so x from 12 to 108 covers 96 columns. At counts rows
        // from the top, hence the flip: in a frame 360 high, y = 0 reads row 359.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(p.At(x, p.height - 1 - y));
        return n;
    }
};

TEST_F(RenderUi, RenderTextDrawsGlyphsInItsRectWithRichTextColours) {
    MakeCamera(Vec3(0));
    Canvas& canvas = MakeCanvas(CanvasRenderMode::ScreenOverlay);
    Text& plain = Widget<Text>(canvas, 20, 250, 400, 60);
    plain.SetText("Space Gaze");
    plain.SetFontSize(40);
    Text& tagged = Widget<Text>(canvas, 20, 100, 600, 60);
    tagged.SetText("<color=#ff0000>RED</color> <color=#00ff00>GREEN</color>");
    tagged.SetFontSize(40);
    const Pixels p = Frame();

    auto white = [](Vec3 c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; };
    auto red = [](Vec3 c) { return c.r > 0.7f && c.g < 0.2f && c.b < 0.2f; };
    auto green = [](Vec3 c) { return c.g > 0.7f && c.r < 0.2f && c.b < 0.2f; };
    // A low threshold, so that even the faint edge of a glyph counts as drawn.
    auto lit = [](Vec3 c) { return c.r + c.g + c.b > 0.1f; };
    EXPECT_GT(Count(p, 20, 250, 420, 310, white), 300) << "the plain label";
    // The lower label's rect ends at y = 100 + 60 = 160 and the upper one starts at 250, so a
    // glyph leaving its rect into this band would be counted.
    EXPECT_EQ(Count(p, 0, 160, 640, 240, lit), 0) << "nothing between the labels";
    // The first 70 columns must hold red and no green. Columns 90 to 130 belong to neither box, so
    // the test doesn't depend on exactly where the first word ends.
    const int redLeft = Count(p, 20, 100, 90, 160, red), greenLeft = Count(p, 20, 100, 90, 160, green);
    const int greenRight = Count(p, 130, 100, 400, 160, green);
    EXPECT_GT(redLeft, 100);
    EXPECT_EQ(greenLeft, 0);
    EXPECT_GT(greenRight, 100) << "the second run keeps its own colour";
}

TEST_F(RenderUi, RenderImagesAndSlidersFillTheirRects) {
    MakeCamera(Vec3(0));
    Canvas& canvas = MakeCanvas(CanvasRenderMode::ScreenOverlay);
    Widget<Image>(canvas, 10, 10, 100, 50).SetColor(Vec4(0, 0, 1, 1));
    Slider& s = Widget<Slider>(canvas, 200, 10, 200, 20);
    s.SetBackgroundColor(Vec4(0.25f, 0.25f, 0.25f, 1));
    s.SetColor(Vec4(0, 1, 0, 1));
    s.SetValue(0.25f);
    const Pixels p = Frame();
    // The inner lambda copies the wanted colour, because the outer call has returned by the time
    // Count runs the test. The tolerance is a distance over all three channels together.
    auto is = [](Vec3 want) { return [want](Vec3 c) { return glm::length(c - want) < 0.05f; }; };
    // The box stays 2 pixels inside the rect, which spans 10 to 110 by 10 to 60, so edge pixels
    // don't matter, but all 96 * 46 inside must match.
    EXPECT_EQ(Count(p, 12, 12, 108, 58, is(Vec3(0, 0, 1))), 96 * 46);
    // A value of 0.25 on a slider 200 wide fills x from 200 to 250. This box stops at 248 and the
    // next starts at 252, leaving the boundary itself out.
    EXPECT_EQ(Count(p, 202, 12, 248, 28, is(Vec3(0, 1, 0))), 46 * 16) << "the filled quarter";
    EXPECT_EQ(Count(p, 252, 12, 398, 28, is(Vec3(0.25f))), 146 * 16) << "the rest is background";
}

TEST_F(RenderUi, RenderCircleSpriteIsRoundAndAnUnknownOneIsAPlainFill) {
    MakeCamera(Vec3(0));
    Canvas& canvas = MakeCanvas(CanvasRenderMode::ScreenOverlay);
    Image& disc = Widget<Image>(canvas, 100, 100, 100, 100);
    disc.SetSprite("circle");
    Image& odd = Widget<Image>(canvas, 400, 100, 100, 100);
    odd.SetSprite("no-such-sprite");
    const Pixels p = Frame();
    auto at = [&](int x, int y) { return p.Luma(x, p.height - 1 - y); };
    EXPECT_GT(at(150, 150), 0.95f) << "the disc's centre";
    // This point is 47 pixels from the centre on both axes, about 66 away, and the radius is 50.
    // The edge midpoint below is 47 away on one axis only, so it is just inside.
    EXPECT_LT(at(103, 103), 0.05f) << "its corner is outside the circle";
    EXPECT_GT(at(150, 103), 0.9f) << "the edge midpoint is inside";
    EXPECT_GT(at(403, 103), 0.95f) << "an unknown sprite fills its rect";
}

TEST_F(RenderUi, RenderCameraPlaneCanvasCoversTheViewInFrontOfTheCamera) {
    Camera& cam = MakeCamera(Vec3(0, 0, 0));
    Canvas& canvas = MakeCanvas(CanvasRenderMode::CameraPlane);
    canvas.SetPlaneDistance(2.0f);
    // The marker is placed from the size the canvas reports: half of it less half the marker's 40
    // units puts the marker in the middle of the view, whatever that size is.
    const Vec2 size = canvas.size();
    Widget<Image>(canvas, size.x * 0.5f - 20, size.y * 0.5f - 20, 40, 40).SetColor(Vec4(1, 1, 0, 1));
    const Pixels p = Frame();
    const Vec3 centre = p.At(p.width / 2, p.height / 2);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_GT(centre.g, 0.9f);
    // The marker doesn't reach the corner, so the camera's black clear has to show there.
    EXPECT_LT(p.Luma(5, 5), 0.02f);
    (void)cam;
}

TEST_F(RenderUi, RenderWorldSpaceCanvasSitsInTheSceneBehindNearerBodies) {
    MakeCamera(Vec3(0));
    Canvas& canvas = MakeCanvas(CanvasRenderMode::WorldSpace);
    // This canvas gets its size from its own rect: 200 by 100 units at a scale of 0.01 make 2 by 1
    // in the world.
    RectTransform& rt = canvas.sceneObject().AddComponent<RectTransform>();
    rt.SetSizeDelta(Vec2(200, 100));  // canvas units; one unit is 0.01 in the world
    canvas.transform().SetPosition(Vec3(0, 0, 5));
    canvas.transform().SetLocalScale(Vec3(0.01f));
    SceneObject& fill = world().CreateObject("Fill", &canvas.transform());
    RectTransform& frt = fill.AddComponent<RectTransform>();
    frt.Stretch();
    fill.AddComponent<Image>().SetColor(Vec4(0, 1, 1, 1));
    // A dark body nearer the camera, over the canvas's right half.
    SceneObject& body = world().CreateObject("Body");
    body.transform().SetPosition(Vec3(0.6f, 0, 3));
    body.transform().SetLocalScale(Vec3(0.5f));
    auto dark = std::make_shared<Material>(ShaderKind::Emissive);
    dark->SetColor(Vec4(0.3f, 0, 0, 1));
    body.AddComponent<MeshRenderer>(MeshFactory::UvSphere(), dark);
    const Pixels p = Frame();
    const Vec3 left = p.At(p.width / 2 - 40, p.height / 2);
    EXPECT_GT(left.g, 0.9f);
    EXPECT_GT(left.b, 0.9f);
    // Projecting the body's centre through the camera finds its pixel without assuming a field of
    // view. The y it gives counts up from the bottom, so it is flipped for At.
    const Vec3 covered = cam().WorldToScreenPoint(Vec3(0.6f, 0, 3));
    const Vec3 c = p.At(int(covered.x), p.height - 1 - int(covered.y));
    // The canvas's cyan has no red and full green, so the two channels together tell the body's
    // dark red from it.
    EXPECT_NEAR(c.r, 0.3f, 0.05f) << "the nearer body hides the canvas";
    EXPECT_LT(c.g, 0.1f);
}

}  // namespace
}  // namespace sg::test
