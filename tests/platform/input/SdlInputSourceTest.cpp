// The SDL source turns SDL's events into Input state: keys by SDL's names, the mouse but not
// the mouse SDL makes of fingers, fingers as touches, gamepads, and motion sensors in g.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "support/TestScreen.h"

namespace sg::test {
namespace {

// Owns an event list, a screen and an Input, and lets the source read the list. The source is
// bound to the vector when it is built, so events must be declared before it, and Frame refills
// that same vector instead of passing a new one.
class SdlSource : public ::testing::Test {
protected:
    // Replaces the last frame's events before polling, so an empty list stands for a frame without
    // news.
    void Frame(std::initializer_list<SDL_Event> frameEvents) {
        events.assign(frameEvents.begin(), frameEvents.end());
        input.BeginFrame();
        source.Poll(input);
        input.EndPoll(0.02f);
    }
    // Inside the fixture this function hides the enum of the same name, which is why the tests
    // write sg::Key for key values.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // Only the absolute position is filled in, not SDL's relative motion, so movement has
            // to come from the difference between positions.
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in
    // pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    std::vector<SDL_Event> events;
    TestScreen screen{1280, 720};
    Input input;
    SdlInputSource source{events};
};

TEST_F(SdlSource, KeysGoDownOnceAndComeUp) {
    Frame({Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_LCTRL)});
    EXPECT_TRUE(input.GetKeyDown(sg::Key::Space));
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    Frame({Key(SDL_KEYDOWN, SDLK_SPACE, 1)});  // the key's auto-repeat is no new press
    EXPECT_FALSE(input.GetKeyDown(sg::Key::Space));
    EXPECT_TRUE(input.GetKey(sg::Key::Space));
    Frame({Key(SDL_KEYUP, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_EQUALS)});
    EXPECT_TRUE(input.GetKeyUp(sg::Key::Space));
    EXPECT_TRUE(input.GetKeyDown(sg::Key::Escape));
    EXPECT_TRUE(input.GetKeyDown("="));
}

TEST_F(SdlSource, FingersAreTouchesAndTheMouseSdlMakesOfThemIsDropped) {
    screen.Resize(1000, 500);
    // The mouse event carries SDL_TOUCH_MOUSEID, SDL's mark for a mouse made from a finger. Were
    // it let through, one tap would count as a touch and a click as well.
    Frame({Finger(SDL_FINGERDOWN, 77, 0.25f, 0.1f), Mouse(SDL_MOUSEBUTTONDOWN, 250, 50, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(input.GetTouch(0).fromMouse);
    // 0.25 of 1000 is 250. 0.1 of 500 is 50 from the top, which is 450 from the bottom.
    EXPECT_NEAR(input.GetTouch(0).position.x, 250.0f, 0.5f);
    EXPECT_NEAR(input.GetTouch(0).position.y, 450.0f, 0.5f) << "y up from the bottom";
    EXPECT_FALSE(input.GetMouseButton(0));
    Frame({Finger(SDL_FINGERUP, 77, 0.25f, 0.1f)});
    // The lifted touch still shows as ended in the frame of its lift, so it takes an empty frame
    // to be gone.
    Frame({});
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlSource, TheRealMouseMovesAndClicks) {
    screen.Resize(800, 600);
    // Gives the mouse a known position first; the next frame's delta is measured from it: 130 -
    // 100 = 30, and 100 - 90 = 10 upwards.
    Frame({Mouse(SDL_MOUSEMOTION, 100, 100)});
    Frame({Mouse(SDL_MOUSEMOTION, 130, 90), Mouse(SDL_MOUSEBUTTONDOWN, 130, 90)});
    EXPECT_EQ(input.mouseDelta(), Vec2(30, 10));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(130, 510));
}

TEST_F(SdlSource, GamepadButtonsSticksAndSensors) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    a.caxis.value = 32767;
    SDL_Event accel{};
    accel.type = SDL_CONTROLLERSENSORUPDATE;
    accel.csensor.sensor = SDL_SENSOR_ACCEL;
    // SDL reports acceleration in m/s², so one standard gravity has to come out as 1 after the
    // division. The gyro passes through unchanged.
    accel.csensor.data[1] = SDL_STANDARD_GRAVITY;
    SDL_Event gyro{};
    gyro.type = SDL_CONTROLLERSENSORUPDATE;
    gyro.csensor.sensor = SDL_SENSOR_GYRO;
    gyro.csensor.data[2] = 1.5f;
    Frame({b, a, accel, gyro});
    EXPECT_TRUE(input.GetButtonDown("Fire1")) << "the south button fires";
    EXPECT_GT(input.GetAxisRaw("Horizontal"), 0.9f);
    EXPECT_TRUE(input.hasAccelerometer());
    EXPECT_NEAR(input.acceleration().y, 1.0f, 1e-5f) << "in g";
    EXPECT_NEAR(input.gyro().z, 1.5f, 1e-6f) << "rad/s as SDL gives it";
}

TEST_F(SdlSource, LosingFocusReleasesWhatIsHeld) {
    Frame({Key(SDL_KEYDOWN, SDLK_w)});
    // No key-up follows in this test: after losing focus the window may never be told of the
    // release, and without this W would stay held.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Frame({focus});
    EXPECT_FALSE(input.GetKey(sg::Key::W));
}

TEST_F(SdlSource, FingersOffTheWindowStayOnItsEdgeAndFocusLossEndsThem) {
    Frame({Finger(SDL_FINGERDOWN, 5, 0.9f, 0.5f)});
    Frame({Finger(SDL_FINGERMOTION, 5, 1.4f, -0.3f)});
    ASSERT_EQ(input.touchCount(), 1);
    // 1.4 is cut to 1, the right edge at 1280. -0.3 is cut to 0, the top edge, which is 720 when
    // counted from the bottom.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(1280, 720));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Frame({focus});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // The finger's later news was meant for another window: it brings nothing back.
    Frame({Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    EXPECT_EQ(input.touchCount(), 0);
    // The same finger id works again once it really lands: the cancel ends the old touch but does
    // not bar the finger.
    Frame({Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

}  // namespace
}  // namespace sg::test
