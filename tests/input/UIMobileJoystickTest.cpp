#include "input/UIMobileJoystick.h"

#include "input/TouchFixture.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sg::test {
namespace {

using JoystickTest = TouchFixture;

constexpr float kTol = 1e-4f;

// Drags from a touch-down on the left half, in pixels (y up), and what the craft reads.
TEST_F(JoystickTest, DragsGiveAxisValuesSaturatingEachAxisAtSeventyFivePixels) {
    struct Case {
        Vec2 drag;
        Vec2 expected;
    };
    const Case cases[] = {
        {{150, 30}, {1, 0.4f}},      // full right, a little up
        {{-37.5f, 0}, {-0.5f, 0}},   // half left
        {{0, -75}, {0, -1}},         // exactly full down
        {{300, 300}, {1, 1}},        // each axis saturates on its own
        {{60, -60}, {0.8f, -0.8f}},  // a diagonal is not normalised to a circle
        {{0, 0}, {0, 0}},            // held still
    };
    Build();
    const Vec2 start(320, 300);
    for (const Case& c : cases) {
        Down(1, start);
        Frame();
        EXPECT_EQ(move(), Vec2(0.0f)) << "touch-down is the centre";
        MoveTo(1, start + c.drag * 0.5f);
        Frame();
        MoveTo(1, start + c.drag);
        Frame();
        EXPECT_NEAR(move().x, c.expected.x, kTol) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(move().y, c.expected.y, kTol) << c.drag.x << "," << c.drag.y;
        Up(1);
        Frame();
        EXPECT_EQ(move(), Vec2(0.0f)) << "released in the frame of the up";
    }
}

TEST_F(JoystickTest, FloatsToTheTouchAndHidesWhenReleased) {
    Build();
    UIMobileJoystick& j = joystick();
    Image& knob = *j.imgJoystickButton;
    Image& circle = *j.imgJoystickCircle;
    // Start layout: both shown, the knob centred in the circle, lower left.
    EXPECT_TRUE(knob.enabled() && circle.enabled());
    const Vec2 circleAt = circle.rectTransform()->screenPosition();
    EXPECT_EQ(circleAt, Vec2(j.marginLeft, j.marginBottom));
    EXPECT_NEAR(knob.rectTransform()->screenRect().center().x,
                circle.rectTransform()->screenRect().center().x, kTol);
    EXPECT_FLOAT_EQ(j.buttonSize, j.circleSize * 0.8f);

    Down(4, Vec2(400, 500));
    Frame();
    EXPECT_TRUE(j.moveTouch.isActive);
    EXPECT_NEAR(glm::length(knob.rectTransform()->screenRect().center() - Vec2(400, 500)), 0.0f, kTol);
    EXPECT_NEAR(glm::length(circle.rectTransform()->screenRect().center() - Vec2(400, 500)), 0.0f, kTol);
    MoveTo(4, Vec2(700, 480));  // the knob follows the finger, even beyond the circle
    Frame();
    EXPECT_NEAR(glm::length(knob.rectTransform()->screenRect().center() - Vec2(700, 480)), 0.0f, kTol);
    Up(4);
    Frame();
    EXPECT_FALSE(knob.enabled() || circle.enabled()) << "once used, hidden whenever not held";
    EXPECT_EQ(j.moveTouch.touchID, -1);
    EXPECT_NEAR(glm::length(knob.rectTransform()->screenRect().center() - Vec2(400, 500)), 0.0f, kTol)
        << "back to the last touch-down point";
}

TEST_F(JoystickTest, OnlyTouchesBeginningLeftOfTheMiddleTakeIt) {
    Build();
    Down(1, Vec2(kW * 0.5f, 200));  // exactly the middle: the right half's
    Down(2, Vec2(1000, 200));
    Frame();
    MoveTo(1, Vec2(kW * 0.5f - 200, 200));
    MoveTo(2, Vec2(800, 200));
    Frame();
    EXPECT_FALSE(joystick().moveTouch.isActive);
    EXPECT_EQ(move(), Vec2(0.0f));
    EXPECT_TRUE(joystick().imgJoystickButton->enabled()) << "still the start layout";
}

TEST_F(JoystickTest, OtherFingersAndStrayEventsNeverMoveOrFreeTheHeldTouch) {
    Build();
    Down(3, Vec2(200, 300));
    Frame();
    Down(5, Vec2(250, 200));  // a second finger on the left half: ignored
    MoveTo(3, Vec2(275, 300));
    Frame();
    EXPECT_NEAR(move().x, 1.0f, kTol);
    MoveTo(5, Vec2(100, 100));
    Up(5);                  // its release does not end the held touch
    Up(9);                  // an id that never went down
    MoveTo(8, Vec2(0, 0));  // nor moved
    Frame();
    EXPECT_TRUE(joystick().moveTouch.isActive);
    EXPECT_NEAR(move().x, 1.0f, kTol);
    Down(3, Vec2(150, 300));  // down again without an up: the hold starts afresh there
    Frame();
    EXPECT_TRUE(joystick().moveTouch.isActive);
    EXPECT_EQ(move(), Vec2(0.0f));
    MoveTo(3, Vec2(187.5f, 300));
    Frame();
    EXPECT_NEAR(move().x, 0.5f, kTol) << "measured from the new touch-down";
    Up(3);
    Frame();
    EXPECT_FALSE(joystick().moveTouch.isActive);
}

TEST_F(JoystickTest, FocusLossAndSwitchingOffLetGo) {
    Build();
    Down(0, Vec2(200, 300));
    Frame();
    MoveTo(0, Vec2(300, 300));
    Frame();
    ASSERT_NEAR(move().x, 1.0f, kTol);
    Do([](Input& in) { in.ReleaseAll(); });  // what the window does when it loses focus
    Frame();
    EXPECT_FALSE(joystick().moveTouch.isActive);
    EXPECT_EQ(move(), Vec2(0.0f));

    Down(1, Vec2(200, 300));
    Frame();
    MoveTo(1, Vec2(300, 300));
    Frame();
    ASSERT_NEAR(move().x, 1.0f, kTol);
    joystick().sceneObject().SetActive(false);
    EXPECT_EQ(move(), Vec2(0.0f));
    EXPECT_FALSE(joystick().moveTouch.isActive);
}

TEST_F(JoystickTest, TheMouseDrivesItAsTouchZero) {
    Build();
    Do([](Input& in) { in.MouseMoveTo(200, WinY(300)); });
    Frame();
    Do([](Input& in) { in.MouseButton(0, true); });
    Frame();
    EXPECT_TRUE(joystick().moveTouch.isActive);
    Do([](Input& in) { in.MouseMoveBy(-75, -30); });  // left, and up 30 (window y down)
    Frame();
    EXPECT_NEAR(move().x, -1.0f, kTol);
    EXPECT_NEAR(move().y, 0.4f, kTol);
    Do([](Input& in) { in.MouseButton(0, false); });
    Frame();
    EXPECT_EQ(move(), Vec2(0.0f));
}

TEST_F(JoystickTest, InVrModeItsObjectIsOffAndItNeverMoves) {
    GameGlobal::gameMode = Enums::GameMode::vr;
    Build();
    EXPECT_FALSE(joystick().sceneObject().activeInHierarchy());
    Down(1, Vec2(200, 300));
    Frame();
    MoveTo(1, Vec2(300, 300));
    Frame();
    EXPECT_EQ(move(), Vec2(0.0f));
}

TEST_F(JoystickTest, LayoutUsesPortraitUnitsUnlessStrictlyWider) {
    struct Case {
        int w, h;
        bool landscape;
    };
    for (const Case c : {Case{1280, 720, true}, Case{720, 1280, false}, Case{800, 800, false}}) {
        Build(Vec3(0.0f), Vec2(float(c.w), float(c.h)));
        const UIMobileJoystick& k = joystick();
        const float hu = c.landscape ? k.landscapeHorizontalUnit : k.portraitHorizontalUnit;
        const float vu = c.landscape ? k.landscapeVerticalUnit : k.portraitVerticalUnit;
        EXPECT_EQ(k.ScreenSize, Vec2(float(c.w), float(c.h)));
        EXPECT_FLOAT_EQ(k.horizontalSize, float(c.w) / hu) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(k.verticalSize, float(c.h) / vu) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(k.circleSize, 1.35f * k.horizontalSize);
        // The shoot image sits in the lower-right corner, inside the shoot zone.
        const Rect shoot = k.imgJoystickShoot->rectTransform()->screenRect();
        EXPECT_FLOAT_EQ(shoot.x, float(c.w) - (k.circleSize + k.marginLeft));
        EXPECT_TRUE(VRUIButton::InShootZone(shoot.center(), float(c.w), float(c.h)));
    }
}

// A phone turned mid-game: the controls are laid out for the new screen (the shoot button stays
// on it), but not under a finger that still holds the stick.
TEST_F(JoystickTest, TurningTheScreenLaysTheControlsOutAgainOnceTheStickIsLetGo) {
    Build(Vec3(0.0f), Vec2(1280, 720));
    const UIMobileJoystick& k = joystick();
    Down(1, Vec2(300, 300));
    Frame();
    h->engine().app().SetScreenSize(720, 1280);
    Frame();
    EXPECT_EQ(k.ScreenSize, Vec2(1280, 720)) << "laid out under the held stick";
    Up(1);
    Frame();
    Frame();
    EXPECT_EQ(k.ScreenSize, Vec2(720, 1280));
    EXPECT_FLOAT_EQ(k.horizontalSize, 720.0f / k.portraitHorizontalUnit);
    const Rect shoot = k.imgJoystickShoot->rectTransform()->screenRect();
    EXPECT_FLOAT_EQ(shoot.x, 720.0f - (k.circleSize + k.marginLeft));
    EXPECT_LE(shoot.x + shoot.width, 720.0f);
    EXPECT_TRUE(VRUIButton::InShootZone(shoot.center(), 720.0f, 1280.0f));
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

// Input scripts reach the controls through the same path: touch lines in screen fractions
// (y down), and mouse lines for the desktop's touch 0.
TEST_F(JoystickTest, InputScriptTouchAndMouseLinesDriveTheControls) {
    Build();
    InputScript script;
    // The mouse first: once a real finger has been seen it no longer plays touch 0.
    ASSERT_TRUE(
        script.Parse("frame 5 mouse move 320 360\n"
                     "frame 6 mouse down left\n"
                     "frame 7 mouse move 0 -45\n"  // 45 px up
                     "frame 8 mouse up left\n"
                     "frame 10 touch down 1 0.25 0.5\n"
                     "frame 11 touch move 1 0.3671875 0.5\n"  // 150 px right
                     "frame 11 touch down 2 0.75 0.5\n"
                     "frame 12 touch move 2 0.8 0.5\n"  // 64 px right on the right half
                     "frame 13 touch up 1\n"
                     "frame 13 touch up 2\n",
                     "controls.txt"))
        << script.error();
    h->engine().UseInputScript(std::move(script));
    auto runTo = [&](long frame) {
        while (Time::frameCount() < frame) Frame();
    };
    runTo(7);
    EXPECT_NEAR(move().y, 0.6f, kTol);
    EXPECT_EQ(move().x, 0.0f);
    runTo(8);
    EXPECT_EQ(move(), Vec2(0.0f));
    runTo(11);
    EXPECT_NEAR(move().x, 1.0f, kTol);
    runTo(12);
    EXPECT_NEAR(controls.touchLook->yawDegrees(), 6.4f, 1e-3f);
    runTo(13);
    EXPECT_EQ(move(), Vec2(0.0f));
}

}  // namespace
}  // namespace sg::test
