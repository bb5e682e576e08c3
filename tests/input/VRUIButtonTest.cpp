#include "input/VRUIButton.h"

#include "input/TouchFixture.h"

namespace sg::test {
namespace {

using ShootZoneTest = TouchFixture;

TEST_F(ShootZoneTest, AnyFingerInTheLowerRightHoldsTheShootFlag) {
    struct Case {
        Vec2 at;  // pixels, y up, on a 1280×720 screen
        bool shoots;
    };
    const Case cases[] = {
        {{1000, 100}, true},  {{641, 251}, true}, {{640, 100}, false},  // exactly the middle
        {{1000, 252}, false},                                           // exactly 35 % up
        {{300, 100}, false},                                            // the joystick's side
        {{1000, 500}, false},                                           // the look side, higher up
    };
    Build();
    for (const Case& c : cases) {
        Down(1, c.at);
        Frame();
        EXPECT_EQ(pointer->isShootButton, c.shoots) << c.at.x << "," << c.at.y;
        Frame();  // resting (stationary) counts as much as landing
        EXPECT_EQ(pointer->isShootButton, c.shoots) << c.at.x << "," << c.at.y << " resting";
        Up(1);
        Frame(2);
        EXPECT_FALSE(pointer->isShootButton);
    }
}

TEST_F(ShootZoneTest, TheFlagFollowsWhicheverFingersAreThereAndDropsOnFocusLoss) {
    Build();
    Down(1, Vec2(300, 300));  // steering
    Down(2, Vec2(1100, 80));  // firing
    Frame();
    EXPECT_TRUE(pointer->isShootButton);
    MoveTo(2, Vec2(1100, 400));  // slid up out of the zone: look, no fire
    Frame();
    EXPECT_FALSE(pointer->isShootButton);
    MoveTo(2, Vec2(900, 50));
    Down(3, Vec2(1200, 30));
    Frame();
    Up(2);
    Frame();
    EXPECT_TRUE(pointer->isShootButton) << "one finger left in the zone";
    Do([](Input& in) { in.ReleaseAll(); });
    Frame(2);
    EXPECT_FALSE(pointer->isShootButton);
    EXPECT_FALSE(controls.joystick->moveTouch.isActive);
}

TEST_F(ShootZoneTest, TheMouseFiresWhereThereIsNoTouchScreen) {
    Build();
    Do([](Input& in) { in.MouseMoveTo(1100, WinY(100)); });
    Frame();
    Do([](Input& in) { in.MouseButton(0, true); });
    Frame(3);
    EXPECT_TRUE(pointer->isShootButton);
    Do([](Input& in) { in.MouseButton(0, false); });
    Frame(2);
    EXPECT_FALSE(pointer->isShootButton);
}

}  // namespace
}  // namespace sg::test
