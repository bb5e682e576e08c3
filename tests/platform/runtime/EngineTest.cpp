// The engine's own part of a frame: what it hands the renderer.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "support/Harness.h"
#include "support/RenderWindow.h"

namespace sg::test {
namespace {

TEST(Engine, TheFramesViewFollowsTheXrLayerAndTheScreen) {
    Harness h;
    Engine& e = h.engine();
    ASSERT_TRUE(e.xr().LoadDevice("cardboard"));
    e.xr().SetEnabled(true);
    h.Step();
    const StereoSetup& stereo = e.renderer().stereo();
    EXPECT_TRUE(stereo.enabled);
    EXPECT_FLOAT_EQ(stereo.ipd, e.xr().interPupillaryDistance());
    EXPECT_FLOAT_EQ(stereo.k1, e.xr().viewerProfile().k1);
    EXPECT_FLOAT_EQ(stereo.fieldOfView, e.xr().viewerProfile().fieldOfView);
    e.xr().SetEnabled(false);
    h.Step();
    EXPECT_FALSE(e.renderer().stereo().enabled);
    // A forced set-up wins over the view, and letting go returns to it.
    StereoSetup forced;
    forced.enabled = true;
    e.renderer().ForceStereo(forced);
    h.Step();
    EXPECT_TRUE(e.renderer().stereo().enabled);
    e.renderer().ForceStereo(std::nullopt);
    h.Step();
    EXPECT_FALSE(e.renderer().stereo().enabled);
}

// Head-locked canvases are narrowed to what the lens shows, and widen or narrow again as soon
// as the window's shape, the camera's field of view or the stereo view changes.
TEST(Engine, HeadLockedCanvasesFollowTheLensShareOfTheirWidth) {
    Harness h;
    Engine& e = h.engine();
    ASSERT_TRUE(e.xr().LoadDevice("cardboard"));
    e.xr().SetEnabled(true);
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    h.world().scenes().Register("Hud", {nullptr, [&](Scene& s) {
                                            SceneObject& cam = s.CreateObject("Main Camera");
                                            cam.SetTag("MainCamera");
                                            camera = &cam.AddComponent<Camera>();
                                            canvas = &UiBuilder(s).MakeCanvas("Hud",
                                                                              CanvasRenderMode::CameraPlane);
                                        }});
    h.world().scenes().LoadSceneNow("Hud");
    const auto share = [&] {
        h.Step();
        return canvas->visibleWidth();
    };
    const auto expected = [&] {
        return e.renderer().stereo().CameraPlaneVisibleWidth(
            camera->fieldOfView(), float(e.app().screenWidth()) / float(e.app().screenHeight()));
    };
    e.app().SetScreenSize(1280, 720);
    const float wide = share();
    EXPECT_LT(wide, 1.0f);
    EXPECT_FLOAT_EQ(wide, expected());
    e.app().SetScreenSize(960, 720);
    const float narrower = share();
    EXPECT_NE(narrower, wide);
    EXPECT_FLOAT_EQ(narrower, expected());
    camera->SetFieldOfView(40.0f);
    EXPECT_FLOAT_EQ(share(), expected());
    e.xr().SetEnabled(false);
    EXPECT_FLOAT_EQ(share(), 1.0f);
    e.xr().SetEnabled(true);
    e.app().SetScreenSize(1280, 720);
    camera->SetFieldOfView(60.0f);
    EXPECT_FLOAT_EQ(share(), wide);
}

// A window is held to the display's refresh (or the app's own rate) by the engine, whatever
// vsync does; a fixed-step run is never held back.
// F3 shows the frame meter in the window's corner and hides it again; it reads the measured
// frames, and a fixed-step run keeps the profile's eye scale.
TEST(Engine, F3TogglesTheFrameMeter) {
    Harness h;
    Engine& e = h.engine();
    InputScript script;
    ASSERT_TRUE(script.Parse("frame 3 key down F3\nframe 4 key up F3\nframe 8 key down F3\n", "f3.txt"))
        << script.error();
    e.UseInputScript(std::move(script));
    h.Step(5);
    const std::string shown(e.renderer().cornerText());
    EXPECT_NE(shown.find(" fps "), std::string::npos) << shown;
    EXPECT_NE(shown.find("eye 1.3"), std::string::npos) << shown;
    EXPECT_GT(e.frameStats().frames(), 0);
    h.Step(5);
    EXPECT_TRUE(e.renderer().cornerText().empty());
}

TEST(Engine, RenderWindowFramesAreCappedAtTheRefreshRateExceptInFixedStepRuns) {
    TempDir dir;
    for (const double fixedStep : {0.0, 0.02}) {
        SCOPED_TRACE(fixedStep);
        Engine e({.headless = true, .fixedStep = fixedStep, .settingsDir = dir.path()});
        if (!OpenRenderWindow(e, 320, 180)) return;
        e.RunFrame();
        const int refresh = e.window()->refreshRate();
        EXPECT_GT(refresh, 0);
        EXPECT_EQ(e.window()->targetFrameRate(), fixedStep > 0.0 ? 0 : refresh);
        // A game's target above the display's refresh would make frames nobody sees, in
        // uneven steps; one below it is kept.
        e.app().SetTargetFrameRate(refresh + 40);
        e.RunFrame();
        EXPECT_EQ(e.window()->targetFrameRate(), fixedStep > 0.0 ? 0 : refresh);
        e.app().SetTargetFrameRate(refresh / 2);
        e.RunFrame();
        EXPECT_EQ(e.window()->targetFrameRate(), fixedStep > 0.0 ? 0 : refresh / 2);
    }
}

// Head-locked UI anchored to a corner of a camera-plane canvas shows in both eyes through the
// lens, not cut off at the eye's outer edge.
TEST(Engine, RenderStereoHeadLockedCornersStayInsideEachEyesView) {
    Harness h;
    Engine& e = h.engine();
    if (!OpenRenderWindow(e, 640, 360)) return;
    ASSERT_TRUE(e.xr().LoadDevice("cardboard"));
    e.xr().SetEnabled(true);
    h.world().scenes().Register(
        "Hud", {nullptr, [](Scene& s) {
                    SceneObject& cam = s.CreateObject("Main Camera");
                    cam.SetTag("MainCamera");
                    cam.AddComponent<Camera>().clearFlags = CameraClear::SolidColor;
                    UiBuilder ui(s);
                    Canvas& canvas = ui.MakeCanvas("Hud", CanvasRenderMode::CameraPlane);
                    for (Anchor a : {Anchor::TopLeft, Anchor::TopRight})
                        ui.AddImage(canvas.transform(), {.name = "Mark", .anchor = a, .size = {100, 100}});
                }});
    h.world().scenes().LoadSceneNow("Hud");
    h.Step();
    h.Step();
    e.Draw();
    int w = 0, ht = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(e.renderer().ReadFrame(w, ht, rgba));
    // White pixels in each quarter of the window's top half: both marks in both eyes.
    int white[4] = {};
    for (int y = 0; y < ht / 2; ++y)
        for (int x = 0; x < w; ++x)
            if (rgba[(size_t(y) * size_t(w) + size_t(x)) * 4] > 200) ++white[x * 4 / w];
    for (int q = 0; q < 4; ++q) EXPECT_GT(white[q], 200) << "quarter " << q;
}

}  // namespace
}  // namespace sg::test
