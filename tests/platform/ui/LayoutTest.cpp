/*
 * Checks where widgets land and in which order canvases and graphics are drawn, by reading rects
 * and lists back straight after each change, with no frame run in between. Each test builds its
 * widgets through the fixture or UiBuilder, sets the fixture's Application to a screen size, and
 * compares the result with rects worked out by hand. Rects have y up from the bottom left corner
 * and are in canvas units; multiplying by the canvas's scale factor gives screen pixels. The
 * expected numbers rest on a 1280×720 reference size.
 */
#include "UiFixture.h"
#include "platform/ui/UiBuilder.h"

namespace sg {
namespace {

using test::UiFixture;

// Gives the tests their suite name. Every TEST_F builds a new fixture, so a screen size set in one
// test does not carry over to the next.
class Layout : public UiFixture {};

// One menu-like layout, read back at a desktop, a double-density and a phone-shaped screen.
TEST_F(Layout, AnchorsPivotAndSizeFollowTheScreen) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Anchored to the middle, so it follows both screen dimensions: at 1280×720 the pivot sits at
    // (640, 260), and half the size off gives (540, 220).
    RectTransform& centred = Widget("centred", canvas, Vec2(0.5f), Vec2(0.5f), Vec2(0, -100), Vec2(200, 80));
    RectTransform& corner = Widget("corner", canvas, Vec2(0, 1), Vec2(0, 1), Vec2(120, -120), Vec2(100, 100));
    RectTransform& panel = Widget("panel", canvas, Vec2(0.5f, 0), Vec2(1, 1), Vec2(0), Vec2(0));
    // Anchors are fractions of the parent, here the right half of the canvas, so this one shows
    // that nesting works. On the 1920-unit-wide canvas its right edge is at 1920 - 10 and its left
    // at 1860.
    RectTransform& inPanel =
        Widget("inPanel", panel, Vec2(1, 0), Vec2(1, 0), Vec2(-10, 10), Vec2(50, 50), Vec2(1, 0));
    RectTransform& full = Widget("full", canvas, Vec2(0), Vec2(1), Vec2(0), Vec2(0));
    full.Stretch(20);

    // The scale is the smaller of width / 1280 and height / 720, and the canvas measures screen /
    // scale. For 720×1440 that is min(0.5625, 2), so the canvas is 1280×2560 and the centred
    // widget's bottom is 1280 - 100 - 40 = 1140.
    struct Case {
        int w, h;
        float scale;
        Rect centred, corner, inPanel, full;
    } cases[] = {
        {1280, 720, 1, {540, 220, 200, 80}, {70, 550, 100, 100}, {1220, 10, 50, 50}, {20, 20, 1240, 680}},
        {2560, 1440, 2, {540, 220, 200, 80}, {70, 550, 100, 100}, {1220, 10, 50, 50}, {20, 20, 1240, 680}},
        // A phone held upright keeps the reference width and grows tall: nothing laid out for
        // 1280 units across is cut off at its sides.
        {720,
         1440,
         0.5625f,
         {540, 1140, 200, 80},
         {70, 2390, 100, 100},
         {1220, 10, 50, 50},
         {20, 20, 1240, 2520}},
        // A phone wider than 16:9 keeps the reference height: nothing is cut off at the top.
        {1440, 540, 0.75f, {860, 220, 200, 80}, {70, 550, 100, 100}, {1860, 10, 50, 50}, {20, 20, 1880, 680}},
    };
    // The same widgets serve every case, so a rect kept from the previous screen size would fail
    // here.
    for (const Case& c : cases) {
        app.SetScreenSize(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
        EXPECT_EQ(centred.rect(), c.centred);
        EXPECT_EQ(corner.rect(), c.corner);
        EXPECT_EQ(inPanel.rect(), c.inPanel);
        EXPECT_EQ(full.rect(), c.full);
        EXPECT_EQ(centred.screenRect(), c.centred.Scaled(c.scale));
    }
}

TEST_F(Layout, MatchWidthOrHeightAndConstantPixelSize) {
    Canvas& canvas = MakeCanvas("Canvas");
    app.SetScreenSize(1280, 1440);  // twice the reference height, same width
    canvas.SetScreenMatch(CanvasScreenMatch::MatchWidthOrHeight);
    // 0 follows the width alone (1280 / 1280 = 1), 1 the height alone (1440 / 720 = 2), which
    // halves the canvas to 640×720 units.
    canvas.SetMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    canvas.SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    EXPECT_EQ(canvas.size(), Vec2(640, 720));
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_EQ(canvas.size(), Vec2(1280, 1440));
}

TEST_F(Layout, ScreenPositionPlacesThePivotInPixels) {
    app.SetScreenSize(2560, 1440);
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& knob = Widget("knob", canvas, Vec2(0), Vec2(0), Vec2(0), Vec2(200, 200), Vec2(0));
    knob.SetScreenPosition(Vec2(150, 300));
    EXPECT_EQ(knob.screenPosition(), Vec2(150, 300));
    EXPECT_EQ(knob.anchoredPosition(), Vec2(75, 150));  // canvas units at scale 2
    EXPECT_EQ(knob.screenRect(), Rect(150, 300, 400, 400));
}

TEST_F(Layout, WorldSpaceCanvasMapsUnitsIntoTheWorld) {
    Canvas& canvas = MakeCanvas("HUD", CanvasRenderMode::WorldSpace);
    RectTransform& rt = canvas.sceneObject().AddComponent<RectTransform>();
    // A world-space canvas takes its size from its own RectTransform, not from the screen.
    rt.SetSizeDelta(Vec2(400, 200));
    canvas.transform().SetPosition(Vec3(0, 1, 5));
    canvas.transform().SetLocalScale(Vec3(0.01f));
    EXPECT_EQ(canvas.size(), Vec2(400, 200));
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    Vec3 centre = canvas.CanvasToWorld(Vec2(200, 100));
    EXPECT_NEAR(glm::distance(centre, Vec3(0, 1, 5)), 0.0f, 1e-5f);
    // The canvas's middle lies at its transform's position, so the top right corner is (200, 100)
    // units away. At 0.01 per unit that is (2, 1), giving (2, 2, 5).
    Vec3 corner = canvas.CanvasToWorld(Vec2(400, 200));
    EXPECT_NEAR(glm::distance(corner, Vec3(2, 2, 5)), 0.0f, 1e-5f);
    Vec2 back = canvas.WorldToCanvas(Vec3(-1, 0.5f, 5));
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 50.0f, 1e-3f);
    // A child's rect is in the canvas's own units, whatever the screen.
    RectTransform& child = Widget("btn", canvas, Vec2(0), Vec2(0), Vec2(10, 10), Vec2(20, 20), Vec2(0));
    app.SetScreenSize(720, 1280);
    EXPECT_EQ(child.rect(), Rect(10, 10, 20, 20));
}

TEST_F(Layout, DrawOrderOfCanvasesAndWidgets) {
    Canvas& overlay = MakeCanvas("overlay", CanvasRenderMode::ScreenOverlay, 0);
    Canvas& plane = MakeCanvas("plane", CanvasRenderMode::CameraPlane, 9);
    Canvas& world3d = MakeCanvas("world", CanvasRenderMode::WorldSpace, 50);
    Canvas& top = MakeCanvas("top", CanvasRenderMode::ScreenOverlay, 3);
    MakeCanvas("hidden").sceneObject().SetActive(false);
    std::vector<Canvas*> canvases;
    Canvas::CollectCanvases(world, canvases);
    // Render mode outranks sorting order: the world canvas comes first despite its 50, and the
    // overlays last with 0 and 3. The inactive canvas is left out.
    EXPECT_EQ(canvases, (std::vector<Canvas*>{&world3d, &plane, &overlay, &top}));
    // Equal mode and order keep scene order, also after one is switched off and on again.
    Canvas& tie = MakeCanvas("tie", CanvasRenderMode::ScreenOverlay, 0);
    // A list that appended canvases as they were enabled would now put this one after the tie.
    overlay.SetEnabled(false);
    overlay.SetEnabled(true);
    Canvas::CollectCanvases(world, canvases);
    EXPECT_EQ(canvases, (std::vector<Canvas*>{&world3d, &plane, &overlay, &tie, &top}));
    SceneObject::Destroy(tie.sceneObject());

    RectTransform& a = Widget("a", overlay, Vec2(0), Vec2(1), Vec2(0), Vec2(0));
    Image& ia = a.sceneObject().AddComponent<Image>();
    RectTransform& a1 = Widget("a1", a, Vec2(0), Vec2(1), Vec2(0), Vec2(0));
    Text& ta1 = a1.sceneObject().AddComponent<Text>();
    RectTransform& b = Widget("b", overlay, Vec2(0), Vec2(1), Vec2(0), Vec2(0));
    Image& ib = b.sceneObject().AddComponent<Image>();
    Widget("off", overlay, Vec2(0), Vec2(1), Vec2(0), Vec2(0))
        .sceneObject()
        .AddComponent<Image>()
        .SetEnabled(false);
    std::vector<Graphic*> graphics;
    overlay.CollectInDrawOrder(graphics);
    // Parent, then its children, then the next sibling; the disabled image is absent.
    EXPECT_EQ(graphics, (std::vector<Graphic*>{&ia, &ta1, &ib}));
}

}  // namespace
}  // namespace sg

namespace sg {
namespace {

// Named layouts land where a reader of the builder line expects, on a 1280×720 canvas.
TEST_F(Layout, NamedAnchorsPlaceThePivotAtTheAnchorsPoint) {
    app.SetScreenSize(1280, 720);
    UiBuilder ui(world);
    Transform& root = ui.MakeCanvas("Canvas").transform();
    struct Case {
        // Without a pivot given, the named anchor supplies it: TopLeft puts the rect's top at 720
        // - 20, so its bottom is 640. Pivot::Left centres it vertically instead, 720 - 100 - 32 =
        // 588. On a stretched axis the size is added to the parent's, so -80 leaves 1200 of 1280.
        UiRectDesc desc;
        Rect expected;
    } cases[] = {
        {{.anchor = Anchor::TopLeft, .offset = {40, -20}, .size = {200, 60}}, {40, 640, 200, 60}},
        {{.anchor = Anchor::BottomRight, .offset = {-10, 10}, .size = {50, 50}}, {1220, 10, 50, 50}},
        {{.anchor = Anchor::Center, .offset = {0, -100}, .size = {200, 80}}, {540, 220, 200, 80}},
        {{.anchor = Anchor::TopLeft, .offset = {40, -100}, .size = {240, 64}, .pivot = Pivot::Left},
         {40, 588, 240, 64}},
        {{.anchor = Anchor::StretchTop, .offset = {0, -10}, .size = {-80, 60}}, {40, 650, 1200, 60}},
        {{.anchor = Anchor::StretchLeft, .size = {620, 0}}, {0, 0, 620, 720}},
        {{.anchor = Anchor::StretchRight, .offset = {-14, 0}, .size = {30, 0}}, {1236, 0, 30, 720}},
        {{.anchor = Anchor::Fill, .inset = 20}, {20, 20, 1240, 680}},
        {{.anchor = Anchor::RightHalf, .size = {-20, -20}}, {650, 10, 620, 700}},
        {{.anchor = Anchor::Fill, .offset = {0, 40}, .size = {-80, -140}}, {40, 110, 1200, 580}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.desc.anchor));
        EXPECT_EQ(ui.AddRect(root, c.desc).rect(), c.expected);
    }
}

}  // namespace
}  // namespace sg
