/*
 * Turns and flies a camera object frame by frame and reads back the dimming strength the renderer
 * holds, which is global state rather than a field of the component. Build must come before Move,
 * since it creates the camera, and it sets the option before the component exists.
 */
#include "frame/ComfortVignette.h"

#include <gtest/gtest.h>

#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "platform/render/Renderer.h"
#include "support/Harness.h"

namespace sg::test {
namespace {

struct ComfortVignetteTest : ::testing::Test {
    Harness h;  // 0.02 s frames
    SceneObject* view = nullptr;
    ComfortVignette* vignette = nullptr;

    void TearDown() override { GameGlobal::ResetToDefaults(); }
    void Build(int option) {
        PlayerOptions::Set(PlayerOptions::Option::comfortVignette, option);
        view = &h.world().CreateObject("Main Camera");
        vignette = &view->AddComponent<ComfortVignette>();
        h.Step();
    }
    // Frames of a turn about the vertical at `degreesPerSecond`, and a flight at `speed`.
    void Move(int frames, float degreesPerSecond, float speed = 0.0f) {
        for (int i = 0; i < frames; ++i) {
            Transform& t = view->transform();
            // The 0.02 has to match the harness's frame time: at 180 degrees per second each frame
            // turns the view 3.6 degrees.
            t.SetLocalRotation(MathUtil::Euler(0, degreesPerSecond * 0.02f, 0) * t.localRotation());
            t.SetLocalPosition(t.localPosition() + Vec3(0, 0, speed * 0.02f));
            h.Step();
        }
    }
    float shown() const { return Renderer::Get().vignette(); }
};

TEST_F(ComfortVignetteTest, AFastTurnDimsTheEdgesQuicklyAndTheyClearSlowlyOnceItStops) {
    Build(2);
    Move(10, 30.0f);
    EXPECT_FLOAT_EQ(shown(), 0.0f) << "a slow look round dims nothing";
    Move(5, 180.0f);
    EXPECT_GT(shown(), 0.3f);
    // Ten fast frames in all, 0.2 s, so just past the sixth of a second.
    Move(5, 180.0f);
    EXPECT_FLOAT_EQ(shown(), ComfortVignette::kHighStrength) << "full within a sixth of a second";
    Move(10, 0.0f);
    EXPECT_GT(shown(), 0.0f) << "clears over half a second";
    // Thirty still frames by now, 0.6 s, so the half second of clearing is over.
    Move(20, 0.0f);
    EXPECT_FLOAT_EQ(shown(), 0.0f);
}

TEST_F(ComfortVignetteTest, AHardSpeedChangeDimsAndASteadyFlightDoesNot) {
    Build(1);
    Move(20, 0.0f, 15.0f);  // the cruise, from a standing start: one hard step, then steady
    // By the end 0.8 s have passed since the start, enough for its dimming to clear.
    Move(20, 0.0f, 15.0f);
    EXPECT_FLOAT_EQ(shown(), 0.0f);
    Move(2, 0.0f, 0.0f);  // a stop from 15 to 0 in one frame
    EXPECT_GT(shown(), 0.0f);
    EXPECT_LE(shown(), ComfortVignette::kLowStrength);
}

TEST_F(ComfortVignetteTest, OffItSleepsAndTheRendererDrawsNoPass) {
    Build(0);
    Move(10, 360.0f);
    EXPECT_FALSE(vignette->enabled());
    EXPECT_FLOAT_EQ(shown(), 0.0f);
}

}  // namespace
}  // namespace sg::test
