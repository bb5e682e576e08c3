// The engine's own part of a frame: what it hands the renderer.

#include <gtest/gtest.h>

#include "support/Harness.h"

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

}  // namespace
}  // namespace sg::test
