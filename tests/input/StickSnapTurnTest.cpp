/*
 * Feeds a sequence of stick positions to a StickSnapTurn component, one per frame, and checks the
 * yaw of the object it sits on.
 */
#include "input/StickSnapTurn.h"

#include <gtest/gtest.h>

#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "platform/input/Input.h"
#include "support/Harness.h"

namespace sg::test {
namespace {

TEST(StickSnapTurnTest, ASidePushTurnsThirtyDegreesOnceUntilTheStickComesBack) {
    Harness h;
    GameGlobal::ResetToDefaults();
    GameGlobal::gameController = Enums::GameController::gamepad;
    PlayerOptions::Set(PlayerOptions::Option::snapTurn, 1);
    Transform& pivot = h.world().CreateObject("LookPivot").transform();
    pivot.sceneObject().AddComponent<StickSnapTurn>();
    // The rows build on each other. After the first turn, 0.4 does not re-arm, so the following
    // 0.9 adds nothing; only the 0.0 after it lets -0.8 turn back to 0.
    const struct {
        float stick;
        float yaw;  // degrees after the frame
    } steps[] = {
        {0.5f, 0.0f},                  // not far enough
        {0.9f, 30.0f},                 // a push
        {1.0f, 30.0f},                 // held: no more
        {0.4f, 30.0f},                 // not back far enough to re-arm
        {0.9f, 30.0f}, {0.0f, 30.0f},  // back: armed
        {-0.8f, 0.0f},                 // the other way
        {0.0f, 0.0f},  {0.8f, 30.0f}, {0.0f, 30.0f}, {0.8f, 60.0f},
    };
    for (const auto& s : steps) {
        Input::Get().SetAxis("Horizontal", s.stick);
        h.Step();
        const float yaw = MathUtil::EulerAngles(pivot.localRotation()).y;
        // Angles above 180 are shifted down by 360, so a yaw of 359.9999 compares as -0.0001 and
        // passes as 0.
        EXPECT_NEAR(yaw > 180.0f ? yaw - 360.0f : yaw, s.yaw, 1e-3f) << s.stick;
    }
    EXPECT_TRUE(StickSnapTurn::turnsWithStick());
    PlayerOptions::Set(PlayerOptions::Option::snapTurn, 0);
    EXPECT_FALSE(StickSnapTurn::turnsWithStick()) << "the stick slides the craft again";
    GameGlobal::ResetToDefaults();
}

}  // namespace
}  // namespace sg::test
