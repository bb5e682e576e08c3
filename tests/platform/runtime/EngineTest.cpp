// The engine's own part of a frame: what it hands the renderer.

#include <gtest/gtest.h>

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

// A window is held to the display's refresh (or the app's own rate) by the engine, whatever
// vsync does; a fixed-step run is never held back.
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
        e.app().SetTargetFrameRate(100);
        e.RunFrame();
        EXPECT_EQ(e.window()->targetFrameRate(), fixedStep > 0.0 ? 0 : 100);
    }
}

}  // namespace
}  // namespace sg::test
