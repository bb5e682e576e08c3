#include "input/TouchLook.h"

#include "game/PlayerOptions.h"
#include "input/TouchFixture.h"
#include "platform/core/MathUtil.h"

namespace sg::test {
namespace {

using TouchLookTest = TouchFixture;

// One frame of 0.02 s: each pixel moved turns 0.02 × 5 = 0.1 degrees.
constexpr float kDegreesPerPixel = 0.1f;

TEST_F(TouchLookTest, DragsOnTheRightHalfTurnThePivot) {
    struct Case {
        Vec2 from, to;  // pixels, y up
        Vec2 turn;      // expected change of (pitch, yaw)
    };
    const Case cases[] = {
        {{900, 300}, {950, 300}, {0, 50 * kDegreesPerPixel}},   // right: yaw up
        {{900, 300}, {900, 340}, {-40 * kDegreesPerPixel, 0}},  // up: pitch down (looks up)
        {{900, 300}, {870, 280}, {20 * kDegreesPerPixel, -30 * kDegreesPerPixel}},
        {{300, 300}, {400, 400}, {0, 0}},  // left half: the joystick's
        {{700, 300}, {640, 300}, {0, 0}},  // ends exactly on the middle
    };
    Build();
    TouchLook& look = *controls.touchLook;
    for (const Case& c : cases) {
        const Vec2 before(look.pitchDegrees(), look.yawDegrees());
        Down(2, c.from);
        Frame();
        MoveTo(2, c.to);
        Frame();
        EXPECT_NEAR(look.pitchDegrees() - before.x, c.turn.x, 1e-3f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(look.yawDegrees() - before.y, c.turn.y, 1e-3f) << c.to.x << "," << c.to.y;
        Up(2);
        Frame();
    }
    const Vec3 e = look.transform().localEulerAngles();
    EXPECT_NEAR(MathUtil::Repeat(e.y - look.yawDegrees(), 360.0f), 0.0f, 1e-2f);
}

TEST_F(TouchLookTest, PitchStopsAtNinetyYawNeverWrapsAndFingersAdd) {
    Build();
    TouchLook& look = *controls.touchLook;
    for (int stroke = 0; stroke < 2; ++stroke) {  // 700 px down: 70 degrees, twice
        Down(1, Vec2(900, 700));
        Frame();
        MoveTo(1, Vec2(900, 0));
        Frame();
        Up(1);
        Frame();
    }
    EXPECT_FLOAT_EQ(look.pitchDegrees(), 90.0f);
    // Two fingers sweeping right together, stroke after stroke: each stroke adds 2 × 50 degrees
    // and yaw is never wrapped.
    for (int stroke = 0; stroke < 10; ++stroke) {
        Down(1, Vec2(700, 100));
        Down(3, Vec2(700, 500));
        Frame();
        MoveTo(1, Vec2(1200, 100));
        MoveTo(3, Vec2(1200, 500));
        Frame();
        Up(1);
        Up(3);
        Frame();
    }
    EXPECT_NEAR(look.yawDegrees(), 10 * 2 * 500 * kDegreesPerPixel, 1e-2f);
}

TEST_F(TouchLookTest, StartsFromThePivotsOrientationAboveTheHorizonToo) {
    Build(Vec3(-10.0f, 30.0f, 0.0f));  // reads back as (350, 30, 0)
    TouchLook& look = *controls.touchLook;
    EXPECT_NEAR(look.pitchDegrees(), -10.0f, 1e-3f);
    EXPECT_NEAR(look.yawDegrees(), 30.0f, 1e-3f);
    Down(1, Vec2(900, 300));
    Frame();
    MoveTo(1, Vec2(910, 300));
    Frame();
    EXPECT_NEAR(look.pitchDegrees(), -10.0f, 1e-3f) << "a sideways drag keeps the pitch";
}

TEST_F(TouchLookTest, InVrModeTheViewIsNeverTurned) {
    GameGlobal::gameMode = Enums::GameMode::vr;
    Build();
    TouchLook& look = *controls.touchLook;
    EXPECT_FALSE(look.enabled());
    const Quat before = look.transform().localRotation();
    Down(1, Vec2(900, 300));
    Frame();
    MoveTo(1, Vec2(1100, 100));
    Frame();
    EXPECT_EQ(look.transform().localRotation(), before);
}

TEST_F(TouchLookTest, SnapTurnGoesRoundInThirtyDegreeStepsAndPitchStaysSmooth) {
    Build();
    PlayerOptions::Set(PlayerOptions::Option::snapTurn, 1);
    TouchLook& look = *controls.touchLook;
    struct Step {
        float dx, dy;  // pixels in one frame
        float yaw;     // after it
    };
    const Step steps[] = {
        {200, 0, 0},    // 20 degrees gathered: no turn yet
        {150, 0, 30},   // 35: one step, 5 left over
        {-100, 0, 30},  // -5
        {-260, 40, 0},  // -31: one step back; pitch moves as it always does
        {650, 0, 60},   // 64 - 1: two steps
    };
    Vec2 at(900, 300);
    Down(1, at);
    Frame();
    for (const Step& s : steps) {
        at += Vec2(s.dx, s.dy);
        MoveTo(1, at);
        Frame();
        EXPECT_FLOAT_EQ(look.yawDegrees(), s.yaw) << s.dx;
    }
    EXPECT_NEAR(look.pitchDegrees(), -40 * kDegreesPerPixel, 1e-3f);
    Up(1);
    Frame();
    GameGlobal::ResetToDefaults();
}

}  // namespace
}  // namespace sg::test
