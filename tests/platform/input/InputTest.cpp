/*
 * Tests Input on its own by feeding it device events directly, with no event source in between. A
 * frame always has the same order: BeginFrame clears the edges of the last one, events are fed in,
 * EndPoll smooths the axes, and only then are queries made. The Frame helpers keep that order. The
 * global operator new is replaced with a counting one, which the last test uses to show that a
 * running frame allocates nothing.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include "support/TestScreen.h"

namespace {
// Atomic because the replaced operators serve the whole binary, and any thread in it may allocate.
std::atomic<long> gAllocations{0};
}  // namespace

// Counts every heap allocation of this test binary, so a test can prove a frame makes none.
void* operator new(std::size_t size) {
    // The default array form of new forwards to this one, so arrays and container buffers are
    // counted too.
    ++gAllocations;
    // malloc(0) may return null, which would be taken for a lack of memory here, while operator
    // new must return a real pointer even for size zero. Hence the minimum of one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The library's nothrow form too (std::stable_sort's buffer): left to the default, it would
// be freed here by a malloc it never came from.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    // This form reports failure by returning null, so malloc's result goes out unchecked.
    return std::malloc(size ? size : 1);
}
// Memory from the operators above comes from malloc, so these forms must all end in free. The
// sized one is replaced as well because the compiler may call it wherever it knows the type.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace sg {
namespace {

// One frame: clear edges, let `poll` act as the source, smooth.
template <class Fn>
void Frame(Input& in, Fn&& poll, float dt = 0.02f) {
    // The callable is a template parameter and not a std::function, whose own storage could
    // allocate and spoil the allocation count.
    in.BeginFrame();
    poll(in);
    in.EndPoll(dt);
}
// For a call such as Frame(in, 0.1f) both overloads match equally well and the non-template one
// wins. The argument has to be a float: an int or a double would fit the template better and fail
// to compile as a callable.
void Frame(Input& in, float dt = 0.02f) {
    Frame(
        in, [](Input&) {}, dt);
}

TEST(InputBindings, KeysMoveTheirAxesAndButtons) {
    struct Case {
        Key key;
        const char* axis;
        float raw;
    } cases[] = {
        {Key::D, "Horizontal", 1},     {Key::A, "Horizontal", -1},   {Key::Right, "Horizontal", 1},
        {Key::Left, "Horizontal", -1}, {Key::W, "Vertical", 1},      {Key::S, "Vertical", -1},
        {Key::Up, "Vertical", 1},      {Key::Down, "Vertical", -1},  {Key::E, "Camera UpDown", 1},
        {Key::Q, "Camera UpDown", -1}, {Key::C, "Camera Rotate", 1}, {Key::Z, "Camera Rotate", -1},
    };
    for (const Case& c : cases) {
        // A new Input per key, so that no key held from the case before can hide or cancel this
        // one.
        Input in;
        Frame(in, [&](Input& i) { i.KeyDown(c.key); });
        EXPECT_EQ(in.GetAxisRaw(c.axis), c.raw) << KeyName(c.key) << " on " << c.axis;
        // Also proves that a key moves no axis but its own. The names are compared as string_view
        // because comparing the raw pointers would not compare the text.
        for (const char* other : {"Horizontal", "Vertical", "Camera UpDown", "Camera Rotate"})
            if (std::string_view(other) != c.axis) {
                EXPECT_EQ(in.GetAxisRaw(other), 0.0f) << KeyName(c.key);
            }
        EXPECT_FALSE(in.GetButton("Fire1"));
    }
    for (Key fire : {Key::Space, Key::LeftCtrl}) {
        Input in;
        Frame(in, [&](Input& i) { i.KeyDown(fire); });
        EXPECT_TRUE(in.GetButtonDown("Fire1")) << KeyName(fire);
    }
    Input pad;
    Frame(pad, [](Input& i) { i.SetGamepadButton(GamepadButton::South, true); });
    EXPECT_TRUE(pad.GetButtonDown("Fire1"));
    // Unknown names are no error when read: a button is up and an axis is at rest.
    EXPECT_FALSE(pad.GetButton("NoSuchButton"));
    EXPECT_EQ(pad.GetAxis("NoSuchAxis"), 0.0f);
}

TEST(InputBindings, StickMouseAndWheel) {
    Input in;
    Frame(in, [](Input& i) {
        i.SetAxisFromDevice(GamepadAxis::LeftY, -0.5f);  // pushed up, as SDL reports it
        i.SetAxisFromDevice(GamepadAxis::LeftX, 0.1f);   // inside the dead zone
        i.MouseMoveBy(10, 20);                           // right and down on the window
        i.MouseWheel(1);
    });
    // The stick's sign is turned so that up is positive, and its value arrives in full after one
    // 0.02 s frame, without the ramp that keys get. Mouse motion and wheel are scaled by 0.1, and
    // window y is turned as well: 20 down gives -2.
    EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.5f);
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.1f);
    Frame(in);  // motion is per frame; the stick stays where it is
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.5f);
    // A held script value joins the table; the larger magnitude wins.
    EXPECT_TRUE(in.SetAxis("Vertical", -0.8f));
    // Compared by magnitude: -0.8 beats the stick's 0.5. The held value counts at once, without
    // another frame.
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), -0.8f);
    EXPECT_FALSE(in.SetAxis("Nope", 1.0f));
}

TEST(InputAxes, KeyAxesRampAndSnapBack) {
    Input in;
    Frame(
        in, [](Input& i) { i.KeyDown(Key::D); }, 0.1f);
    // Keys ramp at 3 units per second, so 0.1 s gives 0.3, while the raw value jumps straight to
    // 1.
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
    // Five more frames would bring the sum to 1.8; the value is held at 1.
    for (int f = 0; f < 5; ++f) Frame(in, 0.1f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
    // Reversing snaps through zero instead of gliding across it.
    Frame(
        in,
        [](Input& i) {
            i.KeyUp(Key::D);
            i.KeyDown(Key::A);
        },
        0.1f);
    // Starts again from 0 and gains 0.3 towards the new side. Gliding would have left it at 0.7.
    EXPECT_NEAR(in.GetAxis("Horizontal"), -0.3f, 1e-5f);
    Frame(
        in, [](Input& i) { i.KeyUp(Key::A); }, 0.05f);
    // Release falls back at the same rate: 0.05 s takes 0.15 off the 0.3.
    EXPECT_NEAR(in.GetAxis("Horizontal"), -0.15f, 1e-5f);
}

TEST(InputEdges, LastExactlyOneFrame) {
    Input in;
    Frame(in, [](Input& i) {
        i.KeyDown(Key::Escape);
        i.MouseButton(0, true);
        i.ButtonDown("Fire1");
    });
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    // Key names are matched without regard to case.
    EXPECT_TRUE(in.GetKeyDown("escape"));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetButtonDown("Fire1"));
    EXPECT_TRUE(in.anyKeyDown());

    Frame(in, [](Input& i) { i.KeyDown(Key::Escape); });  // auto-repeat: no new press
    EXPECT_FALSE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.GetKey(Key::Escape));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetButtonDown("Fire1"));
    EXPECT_TRUE(in.GetButton("Fire1"));

    Frame(in, [](Input& i) {
        i.KeyUp(Key::Escape);
        i.MouseButton(0, false);
        i.ButtonUp("Fire1");
    });
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));
    EXPECT_FALSE(in.GetKey(Key::Escape));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_TRUE(in.GetButtonUp("Fire1"));
    Frame(in);
    EXPECT_FALSE(in.GetKeyUp(Key::Escape));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetButtonUp("Fire1"));

    // A tap inside one frame still shows both edges in that frame.
    Frame(in, [](Input& i) {
        i.KeyDown(Key::G);
        i.KeyUp(Key::G);
    });
    EXPECT_TRUE(in.GetKeyDown(Key::G));
    EXPECT_TRUE(in.GetKeyUp(Key::G));
    EXPECT_FALSE(in.GetKey(Key::G));
}

TEST(InputKeys, SdlNamesRoundTrip) {
    // Starts at 1 to leave out the value 0, which is no key. The cast relies on the key values
    // running without gaps up to Count.
    for (int k = 1; k < int(Key::Count); ++k)
        EXPECT_EQ(KeyFromName(KeyName(Key(k))), Key(k)) << KeyName(Key(k));
    EXPECT_EQ(KeyFromName("left ctrl"), Key::LeftCtrl);
    EXPECT_EQ(KeyFromName("g"), Key::G);
    EXPECT_EQ(KeyFromName("="), Key::Equals);
    EXPECT_EQ(KeyFromName("-"), Key::Minus);
    // SDL calls this key "Return", so the everyday name is as unknown as the empty one; both give
    // None.
    EXPECT_EQ(KeyFromName("Enter"), Key::None);
    EXPECT_EQ(KeyFromName(""), Key::None);
}

TEST(InputTouches, PhasesDeltasAndScreenOrigin) {
    test::TestScreen screen(800, 600);
    Input in;
    Frame(in, [](Input& i) { i.TouchDown(3, 100, 100); });
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(100, 500));  // bottom-left origin
    EXPECT_TRUE(in.touchScreenInUse());

    Frame(in);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    Frame(in, [](Input& i) {
        i.TouchMove(3, 110, 90);
        i.TouchMove(3, 130, 80);
    });
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The delta spans the whole frame and not just the last move: x from 100 to 130, and y from
    // 100 to 80 on the window, which is 20 upwards.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(30, 20));
    Frame(in, [](Input& i) {
        i.TouchDown(4, 700, 500);
        i.TouchUp(3);
    });
    // A lifted finger keeps its slot for one more frame so that its end can be seen. After that
    // the others move down, so finger 4 goes from index 1 to 0. Follow a finger by its fingerId,
    // never by its index.
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0, 0));
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    Frame(in);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 4);

    // A finger that lands and lifts in one frame shows Began, then Ended, never neither.
    Frame(in, [](Input& i) {
        i.TouchDown(5, 10, 10);
        i.TouchUp(5);
    });
    // The lift is held back until the next frame, since a touch can show only one phase at a time.
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    Frame(in);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
    Frame(in, [](Input& i) { i.TouchUp(4, true); });
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    Frame(in);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouches, StrayEventsOfAFingerNeverMakeAPhantomOrLoseTheNewOne) {
    test::TestScreen screen(800, 600);
    Input in;
    Frame(in, [](Input& i) {
        i.TouchMove(7, 10, 10);  // never went down
        i.TouchUp(8);
        i.TouchDown(2, 100, 100);
        i.TouchDown(2, 120, 100);  // twice in one frame: one landing
    });
    // The moves and lifts of fingers that never landed leave nothing behind, and the doubled
    // landing keeps the later position.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(120, 500));
    // Down again a frame later: its up was lost. The old touch ends, a new one begins there.
    Frame(in, [](Input& i) { i.TouchDown(2, 300, 300); });
    // Old and new touch share the finger id for this one frame, so only the phase tells them
    // apart.
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(1).position, Vec2(300, 300));
    Frame(in, [](Input& i) { i.TouchMove(2, 310, 300); });
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    Frame(in, [](Input& i) {
        i.TouchUp(2);
        i.TouchUp(2);
    });
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    Frame(in);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouches, LeftMouseButtonIsTouchZeroWithoutATouchScreen) {
    test::TestScreen screen(800, 600);
    Input in;
    Frame(in, [](Input& i) {
        i.MouseMoveTo(200, 100);
        i.MouseButton(0, true);
    });
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_TRUE(in.GetTouch(0).fromMouse);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(200, 500));
    EXPECT_EQ(in.mousePosition(), Vec2(200, 500));

    Frame(in, [](Input& i) { i.MouseMoveBy(10, -5); });
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // Window y falls by 5, so the touch moves 5 up.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(10, 5));
    Frame(in);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    Frame(in, [](Input& i) { i.MouseButton(0, false); });
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    Frame(in);
    EXPECT_EQ(in.touchCount(), 0);

    Frame(in, [](Input& i) { i.MouseButton(1, true); });  // only the left button stands in
    EXPECT_EQ(in.touchCount(), 0);

    // Once a real finger has been seen the mouse is just a mouse.
    Frame(in, [](Input& i) { i.MouseButton(0, true); });
    Frame(in, [](Input& i) { i.TouchDown(1, 50, 50); });
    // The first real finger ends the touch the mouse was standing in for, and it ends as Canceled
    // so that it cannot pass for a finished tap.
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    // Releasing and pressing the mouse again must not bring its touch back; the one that remains
    // is the finger's.
    Frame(in, [](Input& i) {
        i.MouseButton(0, false);
        i.MouseButton(0, true);
    });
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_FALSE(in.GetTouch(0).fromMouse);
}

TEST(InputService, GetFallsBackToAnIdleInstance) {
    Input mine;
    Input::Install(&mine);
    EXPECT_EQ(&Input::Get(), &mine);
    // Must come before mine goes out of scope, or Get() would keep handing out a dead object.
    Input::Install(nullptr);
    EXPECT_NE(&Input::Get(), &mine);
}

TEST(InputService, SteadyFrameAllocatesNothing) {
    Input in;
    // One frame before counting, so that storage set up on first use is not charged to the steady
    // frames.
    Frame(in);
    long before = gAllocations.load();
    for (int f = 0; f < 100; ++f) {
        Frame(in, [&](Input& i) {
            i.KeyDown(Key::D);
            i.MouseMoveBy(1, 1);
            // Pressed in even frames and released in odd ones, so the touch made from the mouse
            // keeps beginning and ending inside the count. Keep assertions and string building out
            // of this loop: whatever they allocate would be counted.
            i.MouseButton(0, f % 2 == 0);
            i.SetAxisFromDevice(GamepadAxis::LeftX, 0.5f);
        });
        // The volatile results keep the compiler from dropping the queries. Looking up axes,
        // buttons and keys by name is part of what must not allocate.
        volatile float sink = in.GetAxis("Horizontal") + in.GetAxisRaw("Mouse X");
        volatile bool b = in.GetButtonDown("Fire1") || in.GetKeyDown("Return") || in.GetKey(Key::Escape);
        (void)sink;
        (void)b;
    }
    EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
}  // namespace sg
