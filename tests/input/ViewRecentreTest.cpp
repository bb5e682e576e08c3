/*
 * Checks that a recentre brings the camera's world heading back to 0 and leaves its pitch alone,
 * whether asked for by key, gamepad button or long press. The fixture hangs a tracked camera under
 * the pivot that carries ViewRecentre, so the heading is pivot yaw plus simulated head yaw. Input
 * arrives through a callback: a test stores it in `next`, then steps the harness, which polls it.
 */
#include "input/ViewRecentre.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "input/TriggerInput.h"
#include "platform/input/InputSource.h"
#include "platform/render/Camera.h"
#include "platform/xr/XR.h"
#include "support/Harness.h"

namespace sg::test {
namespace {

class Presses : public InputSource {
public:
    std::function<void(Input&)> next;
    void Poll(Input& input) override {
        // `next` is emptied before the call, so each callback runs in one poll only; a key it
        // presses stays down until a later callback releases it.
        if (next) std::exchange(next, nullptr)(input);
    }
};

// The play scene's look chain: a pivot (what snap and touch turns turn) and the tracked head.
struct ViewRecentreTest : ::testing::Test {
    Harness h;
    Presses* presses = nullptr;
    Transform* head = nullptr;
    Transform* pivot = nullptr;

    void SetUp() override {
        GameGlobal::ResetToDefaults();
        auto source = std::make_unique<Presses>();
        presses = source.get();
        h.engine().SetInputSource(std::move(source));
        XR& xr = h.engine().xr();
        xr.LoadDevice("cardboard");
        xr.SetEnabled(true);
        TriggerInput& trigger = h.world().CreateObject("Player").AddComponent<TriggerInput>();
        pivot = &h.world().CreateObject("LookPivot").transform();
        pivot->sceneObject().AddComponent<ViewRecentre>().trigger = &trigger;
        SceneObject& eye = h.world().CreateObject("Main Camera", pivot);
        eye.AddComponent<Camera>().tracked = true;
        head = &eye.transform();
    }
    void TearDown() override { GameGlobal::ResetToDefaults(); }
    // Turned away: two snap turns on the pivot and the head 40° round.
    void TurnAway() {
        pivot->SetLocalRotation(MathUtil::Euler(0, 60, 0));
        h.engine().xr().SetSimulatedPose(40, 10, 0);
        h.Step(2);
        ASSERT_NEAR(MathUtil::EulerAngles(head->rotation()).y, 100.0f, 0.01f);
    }
    float Heading() const {
        // Euler yaw can read 359.99 for a heading just left of 0; folding it to -0.01 lets the
        // checks compare with 0.
        const float y = MathUtil::EulerAngles(head->rotation()).y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(ViewRecentreTest, RecenterOrAGamepadButtonFacesTheCraftsWayAgainKeepingThePitch) {
    // The unary plus turns both lambdas into the same function pointer type, which the braced list
    // needs.
    for (auto press : {+[](Input& in) { in.KeyDown(Key::R); },
                       +[](Input& in) { in.SetGamepadButton(GamepadButton::North, true); }}) {
        TurnAway();
        presses->next = press;
        h.Step(2);
        EXPECT_NEAR(Heading(), 0.0f, 0.01f);
        EXPECT_NEAR(MathUtil::EulerAngles(head->rotation()).x, 10.0f, 0.01f) << "only the heading";
        presses->next = [](Input& in) {
            in.KeyUp(Key::R);
            in.SetGamepadButton(GamepadButton::North, false);
        };
        h.Step();
    }
}

TEST_F(ViewRecentreTest, ALongPressOfTheViewersButtonRecentresOnceButNotWhenItFliesTheCraft) {
    TurnAway();
    presses->next = [](Input& in) { in.TouchDown(0, 640, 360); };
    h.StepSeconds(0.5);
    EXPECT_NEAR(Heading(), 100.0f, 0.01f) << "a tap is not a long press";
    h.StepSeconds(0.5);
    EXPECT_NEAR(Heading(), 0.0f, 0.01f);
    // The simulated pose now counts from the new centre: 30 reads as 30, not 30 - 40 = -10. A
    // second recentre during this hold would give 0.
    h.engine().xr().SetSimulatedPose(30, 0, 0);  // still held, the head turns on
    h.StepSeconds(1.0);
    EXPECT_NEAR(Heading(), 30.0f, 0.01f) << "once a press";
    presses->next = [](Input& in) { in.TouchUp(0); };
    h.Step();

    PlayerOptions::Set(PlayerOptions::Option::holdStill, 1);  // the held button flies instead
    TurnAway();
    presses->next = [](Input& in) { in.TouchDown(0, 640, 360); };
    h.StepSeconds(1.5);
    EXPECT_NEAR(Heading(), 100.0f, 0.5f);
}

}  // namespace
}  // namespace sg::test
