#include "UiFixture.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

using test::UiFixture;

class Events : public UiFixture {
protected:
    // Window coordinates (y down) of a screen point (y up), for the input setters.
    Vec2 Window(Vec2 screen) const { return Vec2(screen.x, float(app.screenHeight()) - screen.y); }

    void ClickAt(Vec2 screen) {
        Vec2 w = Window(screen);
        Frame([&](Input& in) {
            in.MouseMoveTo(w.x, w.y);
            in.MouseButton(0, true);
        });
        Frame([&](Input& in) { in.MouseButton(0, false); });
    }
};

TEST_F(Events, HitTestTakesTheTopmostCanvasThenTheLastDrawnWidget) {
    Canvas& low = MakeCanvas("low", CanvasRenderMode::ScreenOverlay, 0);
    Canvas& high = MakeCanvas("high", CanvasRenderMode::ScreenOverlay, 1);
    Canvas& plane = MakeCanvas("plane", CanvasRenderMode::CameraPlane, 99);  // under every overlay
    Button& planeBtn = MakeButton("planeBtn", plane, Vec2(-400, 0), Vec2(200, 200), nullptr);
    Button& lowA = MakeButton("lowA", low, Vec2(-400, 0), Vec2(100, 100), nullptr);
    Button& lowB = MakeButton("lowB", low, Vec2(0, 0), Vec2(100, 100), nullptr);
    Button& lowC = MakeButton("lowC", low, Vec2(20, 0), Vec2(100, 100), nullptr);  // drawn after lowB
    Button& highA = MakeButton("highA", high, Vec2(0, 0), Vec2(40, 40), nullptr);
    // A label over lowA's right edge does not take hits; an image over its left edge does.
    Widget("label", low, Vec2(0.5f), Vec2(0.5f), Vec2(-360, 0), Vec2(60, 60))
        .sceneObject()
        .AddComponent<Text>();
    RectTransform& shield = Widget("shield", low, Vec2(0.5f), Vec2(0.5f), Vec2(-440, 0), Vec2(40, 40));
    shield.sceneObject().AddComponent<Image>();
    // A button's label child: a hit on it still presses the button.
    RectTransform& caption = Widget("caption", highA, Vec2(0), Vec2(1), Vec2(0), Vec2(0));
    caption.sceneObject().AddComponent<Text>().SetRaycastTarget(true);

    struct Case {
        Vec2 point;
        Button* expected;
    } cases[] = {
        {{640, 360}, &highA},     // the higher canvas wins over lowB/lowC
        {{670, 360}, &lowC},      // lowB and lowC overlap here; lowC is drawn later
        {{595, 360}, &lowB},      // only lowB
        {{270, 360}, &lowA},      // under the label, which lets it through
        {{200, 360}, nullptr},    // under the shield image
        {{320, 300}, &planeBtn},  // outside every overlay widget
        {{10, 10}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(events.ButtonAt(c.point), c.expected) << c.point.x << "," << c.point.y;

    highA.SetInteractable(false);  // swallows the click rather than passing it down
    EXPECT_EQ(events.ButtonAt(Vec2(640, 360)), nullptr);
    high.sceneObject().SetActive(false);
    EXPECT_EQ(events.ButtonAt(Vec2(640, 360)), &lowC);
}

TEST_F(Events, PressAndReleaseOverTheSameButtonClicks) {
    Canvas& canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    Button& btnA = MakeButton("A", canvas, Vec2(-200, 0), Vec2(100, 100), &a);
    MakeButton("B", canvas, Vec2(200, 0), Vec2(100, 100), &b);
    Vec2 atA(440, 360), atB(840, 360);

    ClickAt(atA);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(events.selected(), &btnA);

    // Pressed on A, released on B: neither clicks.
    Frame([&](Input& in) {
        in.MouseMoveTo(atA.x, 720 - atA.y);
        in.MouseButton(0, true);
    });
    EXPECT_EQ(btnA.state(), ButtonState::Pressed);
    Frame([&](Input& in) {
        in.MouseMoveTo(atB.x, 720 - atB.y);
        in.MouseButton(0, false);
    });
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // Down and up in one frame, and a finger, each click once.
    Frame([&](Input& in) {
        in.MouseButton(0, true);
        in.MouseButton(0, false);
    });
    EXPECT_EQ(b, 1);
    Frame([&](Input& in) { in.TouchDown(7, atA.x, 720 - atA.y); });
    EXPECT_EQ(a, 1);
    Frame([&](Input& in) { in.TouchUp(7); });
    EXPECT_EQ(a, 2);
    // A cancelled finger never clicks.
    Frame([&](Input& in) { in.TouchDown(8, atA.x, 720 - atA.y); });
    Frame([&](Input& in) { in.TouchUp(8, true); });
    Frame([](Input&) {});
    EXPECT_EQ(a, 2);
}

TEST_F(Events, ClickByNameTakesThePointerPath) {
    Canvas& canvas = MakeCanvas("Canvas");
    int clicks = 0, adClicks = 0;
    Button& play = MakeButton("NewGameOnClick", canvas, Vec2(0), Vec2(200, 80), &clicks);
    EXPECT_TRUE(events.ClickByName("NewGameOnClick"));
    EXPECT_EQ(clicks, 1);

    test::LogCapture log;
    play.SetInteractable(false);
    EXPECT_TRUE(events.ClickByName("NewGameOnClick"));
    EXPECT_EQ(events.Click(play), EventSystem::ClickResult::NotInteractable);
    play.SetInteractable(true);

    // A full-screen overlay on a higher canvas covers it, except for its own close button.
    Canvas& ad = MakeCanvas("Interstitial", CanvasRenderMode::ScreenOverlay, 100);
    Widget("AdPanel", ad, Vec2(0), Vec2(1), Vec2(0), Vec2(0)).sceneObject().AddComponent<Image>();
    MakeButton("AdClose", ad, Vec2(500, 300), Vec2(60, 60), &adClicks);
    EXPECT_EQ(events.Click(play), EventSystem::ClickResult::Covered);
    EXPECT_TRUE(events.ClickByName("AdClose"));
    EXPECT_EQ(adClicks, 1);
    ad.sceneObject().SetActive(false);
    EXPECT_FALSE(events.ClickByName("AdClose"));  // inactive: not found at all

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Count("warning: click NewGameOnClick: the button is not interactable"), 1);
    EXPECT_EQ(log.Count("warning:"), 1);  // Click() itself reports by value only
    EXPECT_FALSE(events.ClickByName("Nope"));
    play.sceneObject().SetActive(false);
    EXPECT_EQ(events.Click(play), EventSystem::ClickResult::Inactive);
}

TEST_F(Events, ArrowsMoveTheSelectionAndReturnPresses) {
    Canvas& canvas = MakeCanvas("Canvas");
    int top = 0, middle = 0, right = 0;
    Button& bTop = MakeButton("top", canvas, Vec2(0, 100), Vec2(200, 60), &top);
    Button& bMiddle = MakeButton("middle", canvas, Vec2(0, 0), Vec2(200, 60), &middle);
    Button& bRight = MakeButton("right", canvas, Vec2(300, 10), Vec2(200, 60), &right);

    Frame([](Input& in) { in.KeyDown(Key::Down); });
    EXPECT_EQ(events.selected(), &bTop);  // nothing selected: the first button
    EXPECT_EQ(bTop.state(), ButtonState::Selected);
    Frame([](Input& in) {
        in.KeyUp(Key::Down);
        in.KeyDown(Key::Down);
    });
    EXPECT_EQ(events.selected(), &bMiddle);
    Frame([](Input& in) {
        in.KeyUp(Key::Down);
        in.KeyDown(Key::Down);
    });
    EXPECT_EQ(events.selected(), &bMiddle);  // nothing below: stays
    Frame([](Input& in) { in.SetGamepadButton(GamepadButton::DpadRight, true); });
    EXPECT_EQ(events.selected(), &bRight);
    Frame([](Input& in) { in.KeyDown(Key::Return); });
    EXPECT_EQ(right, 1);
    Frame([](Input& in) { in.SetGamepadButton(GamepadButton::South, true); });
    EXPECT_EQ(right, 2);
    // The stick steps once per push, not once per frame held.
    Frame([](Input& in) { in.SetAxisFromDevice(GamepadAxis::LeftX, -0.9f); });
    EXPECT_EQ(events.selected(), &bMiddle);
    Frame([](Input& in) { in.KeyDown(Key::Escape); });
    EXPECT_EQ(events.selected(), &bMiddle);
    EXPECT_EQ(top + middle, 0);

    bMiddle.sceneObject().SetActive(false);
    EXPECT_EQ(events.selected(), nullptr);
    Frame([](Input& in) {
        in.KeyUp(Key::Return);
        in.KeyDown(Key::Return);
    });
    EXPECT_EQ(middle, 0);

    // A modal box over the top button: the selection never moves under it.
    Canvas& modal = MakeCanvas("Modal", CanvasRenderMode::ScreenOverlay, 10);
    Widget("Box", modal, Vec2(0.5f), Vec2(0.5f), Vec2(0, 100), Vec2(260, 100))
        .sceneObject()
        .AddComponent<Image>();
    events.SetSelected(&bRight);
    Frame([](Input& in) {
        in.KeyUp(Key::Return);
        in.SetAxisFromDevice(GamepadAxis::LeftX, 0.0f);
        in.KeyDown(Key::Left);
    });
    Frame([](Input& in) {
        in.KeyUp(Key::Left);
        in.KeyDown(Key::Up);
    });
    EXPECT_EQ(events.selected(), &bRight) << "the covered top button is skipped";
}

}  // namespace
}  // namespace sg
