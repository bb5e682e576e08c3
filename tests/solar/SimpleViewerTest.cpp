#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/GameGlobal.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "solar/AddNeededInputAxis.h"
#include "solar/SimpleSysObject.h"
#include "solar/SimpleViewer.h"
#include "solar/SolarFixture.h"

namespace sg::test {
namespace {

// The pointers below are null until BuildViewer runs, and each further call replaces them with
// objects of the new scene.
class SimpleViewerTest : public SolarTest {
protected:
    // The viewer on the main camera at the origin looking along +z, the status label, and a
    // body 40 units ahead (frozen unless the test sets a time scale).
    void BuildViewer(const Vec3& bodyAt = Vec3(0, 0, 40), bool orbiting = true) {
        Build([&](Scene& scene) {
            camera = &MakeCamera(scene, Vec3(0.0f), Vec3(0, 0, 1));
            viewer = &camera->sceneObject().AddComponent<SimpleViewer>();
            UiBuilder ui(scene);
            Canvas& canvas = ui.MakeCanvas("Hud");
            status = &ui.MakeText("BtnLText", canvas.transform(), UiRect::Fill(), "", 20);
            SceneObject& sun = scene.CreateObject("Centre");
            body = &scene.CreateObject("Earth");
            body->transform().SetPosition(bodyAt);
            body->AddComponent<SphereCollider>(2.0f);
            // Without this component the body has no radius or orbit centre to work from, which is
            // the case the offset-keeping follow test needs.
            if (orbiting) {
                SimpleSysObject& s = body->AddComponent<SimpleSysObject>();
                s.moveAround = &sun.transform();
                s.equatorialRadius = 6378.0f;
                s.period = 1.0f;
                s.rotationPeriod = 1.0f;
            }
        });
        // Zeroed before the first frame, so the body is still exactly at `bodyAt` when a test
        // begins.
        SimpleViewer::timeScale = 0.0f;
        Frame();  // colliders enter the collision world
    }

    // Presses the pointer at the screen centre (or at a pixel) for `frames` frames, then lets go.
    void Click(int frames, Vec2 at = Vec2(640, 360)) {
        // Move first: a mouse moved while the button is held turns the rig.
        Frame([at](Input& in) { in.MouseMoveTo(at.x, at.y); });
        Frame([](Input& in) { in.MouseButton(0, true); });
        // The press above counts as the first frame: Click(5) holds the button for 5 × 0.02 = 0.1
        // s.
        for (int i = 1; i < frames; ++i) Frame();
        Frame([](Input& in) { in.MouseButton(0, false); });
    }

    std::string StatusLine(int index) const {
        std::string s = status->text();
        // Drops one leading line per pass, so index 3 leaves the time scale. Past the last line
        // `find` gives npos, npos + 1 wraps to 0, and the last line is returned again.
        for (int i = 0; i < index; ++i) s = s.substr(s.find('\n') + 1);
        return s.substr(0, s.find('\n'));
    }

    Camera* camera = nullptr;
    SimpleViewer* viewer = nullptr;
    Text* status = nullptr;
    SceneObject* body = nullptr;
};

TEST_F(SimpleViewerTest, StatusStartsEmptyAtSpeedTenAndScaleOne) {
    BuildViewer();
    // BuildViewer leaves the scale at 0; the frame that follows lets the label pick up the new
    // value.
    SimpleViewer::timeScale = 1.0f;
    Frame();
    EXPECT_EQ(status->text(), "Select : \nFollow : \nMove Speed : 10\nTime Scale : x1");
}

TEST_F(SimpleViewerTest, TimeScaleStepsByTenAndStopsAtItsBounds) {
    struct Case {
        Key key;
        int presses;
        float scale;
        const char* shown;
    };
    // Each case starts from 1, so n presses give ten to the power n or −n until a bound is met.
    // The label goes over to exponent form between 1000 and 1e7, and between 0.0001 and 0.00001.
    // Without bounds, 40 presses upward would pass the largest float and become infinite.
    for (const Case c : {Case{Key::Equals, 3, 1000.0f, "Time Scale : x1000"},
                         Case{Key::Minus, 4, 0.0001f, "Time Scale : x0.0001"},
                         Case{Key::Equals, 7, 1e7f, "Time Scale : x1E+07"},
                         Case{Key::Minus, 5, 1e-5f, "Time Scale : x1E-05"},
                         Case{Key::Equals, 40, SimpleViewer::kMaxTimeScale, "Time Scale : x1E+09"},
                         Case{Key::Minus, 40, SimpleViewer::kMinTimeScale, "Time Scale : x1E-09"}}) {
        SCOPED_TRACE(c.shown);
        BuildViewer();
        SimpleViewer::timeScale = 1.0f;
        for (int i = 0; i < c.presses; ++i) PressKey(c.key);
        // The tolerance is relative, because repeated float steps round and the scales span 18
        // powers of ten.
        EXPECT_NEAR(SimpleViewer::timeScale, c.scale, c.scale * 1e-5f);
        EXPECT_TRUE(std::isfinite(SimpleViewer::timeScale));
        EXPECT_GT(SimpleViewer::timeScale, 0.0f);
        EXPECT_EQ(StatusLine(3), c.shown);
    }
    // Both keys in one frame count as the equals key.
    SimpleViewer::timeScale = 1.0f;
    Frame([](Input& in) {
        in.KeyDown(Key::Equals);
        in.KeyDown(Key::Minus);
    });
    EXPECT_EQ(SimpleViewer::timeScale, 10.0f);
}

TEST_F(SimpleViewerTest, ScrollRaisesSpeedAndAnyStickInputFliesAtFullSpeed) {
    BuildViewer();
    // An axis keeps its value until it is set again, so the empty frame scrolls too. Three frames
    // at 0.1 give 10 × 1.1³ = 13.31.
    Frame([](Input& in) { in.SetAxis("Mouse ScrollWheel", 0.1f); });
    Frame();
    Frame([](Input& in) { in.SetAxis("Mouse ScrollWheel", 0.1f); });
    Frame([](Input& in) { in.SetAxis("Mouse ScrollWheel", 0.0f); });
    EXPECT_NEAR(SimpleViewer::MoveSpeed(), 13.31f, 1e-4f);
    EXPECT_EQ(StatusLine(2), "Move Speed : 13.31");

    // Rebuilding the scene puts the rig back at the origin but not the speed, which is static.
    SimpleViewer::ResetStatics();
    BuildViewer();
    Frame([](Input& in) { in.SetAxis("Horizontal", 0.1f); });
    // The frame above has already flown one step, so 0.98 s adds the other 49.
    h.StepSeconds(0.98);
    // 50 frames of 0.02 s at 10 units/s to the rig's right, however small the input.
    ExpectNear(camera->transform().position(), Vec3(10.0f, 0, 0), 1e-3f);
}

// A burst of wheel notches in one frame, down (a factor of 0 or less) or up (toward infinity),
// leaves the speed within its bounds, finite and above 0, and the other way brings it back.
TEST_F(SimpleViewerTest, WheelBurstsLeaveABoundedSpeedThatTheOtherWayRecovers) {
    struct Case {
        float notches;  // in each of `frames` frames
        int frames;
        float speed;
        const char* shown;
    } cases[] = {
        {-10.0f, 1, SimpleViewer::kMinMoveSpeed, "Move Speed : 0.001"},  // × 0
        {-25.0f, 1, SimpleViewer::kMinMoveSpeed, "Move Speed : 0.001"},  // × −1.5
        {950.0f, 4, SimpleViewer::kMaxMoveSpeed, "Move Speed : 1E+07"},
        {1e30f, 1, SimpleViewer::kMaxMoveSpeed, "Move Speed : 1E+07"},  // × infinity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notches);
        SimpleViewer::ResetStatics();
        BuildViewer();
        for (int i = 0; i < c.frames; ++i) Frame([&](Input& in) { in.MouseWheel(c.notches); });
        Frame();
        EXPECT_EQ(SimpleViewer::MoveSpeed(), c.speed);
        EXPECT_EQ(StatusLine(2), c.shown);
        // A notch the other way moves it off the bound.
        Frame([&](Input& in) { in.MouseWheel(c.notches < 0 ? 1.0f : -1.0f); });
        EXPECT_NEAR(SimpleViewer::MoveSpeed(), c.speed * (c.notches < 0 ? 1.1f : 0.9f), c.speed * 1e-5f);
        // And flying works at the bounded speed: a finite pose.
        Frame([](Input& in) { in.SetAxis("Vertical", 1.0f); });
        EXPECT_TRUE(std::isfinite(camera->transform().position().z));
    }
}

// A drag or a roll beyond what any device gives in a frame turns the rig by a bounded angle.
TEST_F(SimpleViewerTest, AHugeDragOrRollLeavesAFinitePose) {
    BuildViewer();
    test::LogCapture log;
    Frame([](Input& in) { in.MouseButton(0, true); });
    Frame([](Input& in) { in.MouseMoveBy(3e38f, -3e38f); });
    Frame([](Input& in) {
        in.SetAxis(AddNeededInputAxis::CamRotateAxisName, 1.0f);
        in.MouseMoveBy(-3e38f, 3e38f);
    });
    const Quat q = camera->transform().rotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_FALSE(log.Contains("non-finite")) << "bounded by the viewer, not refused by the transform";
}

TEST_F(SimpleViewerTest, ShortClickSelectsWhatTheRayHitsAndALongPressChangesNothing) {
    BuildViewer();
    Click(5);  // 0.1 s
    EXPECT_EQ(SimpleViewer::selected(), body);
    EXPECT_EQ(StatusLine(0), "Select : Earth");

    // Had this counted as a click on nothing, it would have cleared the selection; keeping the
    // body proves the press was ignored.
    Click(13, Vec2(40, 40));  // 0.26 s on empty space: a drag, not a click
    EXPECT_EQ(SimpleViewer::selected(), body);

    Click(5, Vec2(40, 40));  // a short click on nothing clears it
    EXPECT_EQ(SimpleViewer::selected(), nullptr);

    // The selection is already null here, so a hit on the body would show up.
    body->SetLayer(kIgnoreRaycastLayer);  // what pointers look through is not selectable
    h.Step();
    Click(5);
    EXPECT_EQ(SimpleViewer::selected(), nullptr);
}

// A held drag turns the rig in VR mode; in normal mode the drag is the touch look's, which
// turns the view itself, so the rig stays: one drag turns the view once.
TEST_F(SimpleViewerTest, DragTurnsTheRigOnlyWhereTouchLookDoesNot) {
    for (Enums::GameMode mode : {Enums::GameMode::vr, Enums::GameMode::normal}) {
        GameGlobal::gameMode = mode;
        BuildViewer();
        const Quat before = camera->transform().rotation();
        Frame([](Input& in) { in.MouseMoveTo(900, 360); });
        Frame([](Input& in) { in.MouseButton(0, true); });
        for (int i = 0; i < 10; ++i) Frame([](Input& in) { in.MouseMoveBy(8, 0); });
        Frame([](Input& in) { in.MouseButton(0, false); });
        const float turned = MathUtil::Angle(before, camera->transform().rotation());
        if (mode == Enums::GameMode::vr) {
            EXPECT_GT(turned, 1.0f);
        } else {
            EXPECT_EQ(turned, 0.0f);
        }
    }
    GameGlobal::gameMode = Enums::GameMode::vr;
}

TEST_F(SimpleViewerTest, FollowSitsThreeScaledRadiiTowardTheSunAndMovesWithTheBody) {
    const Vec3 p(30, 4, 40);
    BuildViewer(p);
    // Aim the camera at the body and click it.
    camera->transform().LookAt(p);
    Click(3);
    ASSERT_EQ(SimpleViewer::selected(), body);
    PressKey(Key::G);

    // The centre is at the origin, so the unit vector of p points away from it. The rig sits 6378
    // × 0.0001 × 3 = 1.9134 units from the body, on the near side.
    const Vec3 expected = p - glm::normalize(p) * (6378.0f * 0.0001f * 3.0f);
    ExpectNear(camera->transform().position(), expected, 1e-4f);
    ExpectNear(camera->transform().forward(), glm::normalize(p - expected), 1e-4f);
    EXPECT_EQ(SimpleViewer::followed(), body);
    EXPECT_EQ(StatusLine(1), "Follow : Earth");

    // With a period of 1 the body swings 50° round the centre. The rig's offset is held in world
    // axes, so it must not turn with the orbit.
    SimpleViewer::timeScale = 50.0f;
    h.StepSeconds(1.0);
    const Vec3 moved = body->transform().position();
    EXPECT_GT(glm::length(moved - p), 1.0f);
    ExpectNear(camera->transform().position() - moved, expected - p, 1e-3f);

    // G after a click on nothing: following ends where the rig is.
    SimpleViewer::timeScale = 0.0f;
    // Clears the selection only; the body is still followed until G is pressed with nothing
    // selected.
    Click(3, Vec2(5, 5));
    const Vec3 here = camera->transform().position();
    PressKey(Key::G);
    EXPECT_EQ(SimpleViewer::followed(), nullptr);
    ExpectNear(camera->transform().position(), here, 1e-5f);
}

TEST_F(SimpleViewerTest, FollowWithoutAnOrbitKeepsTheCurrentOffset) {
    BuildViewer(Vec3(0, 0, 40), false);
    Click(3);
    PressKey(Key::G);
    EXPECT_EQ(SimpleViewer::followed(), body);
    ExpectNear(camera->transform().position(), Vec3(0.0f), 1e-5f);
    // The offset taken at G was (0, 0, −40), so a body at (5, 0, 40) puts the rig at (5, 0, 0).
    body->transform().SetPosition(Vec3(5, 0, 40));
    Frame();
    ExpectNear(camera->transform().position(), Vec3(5, 0, 0), 1e-4f);
}

TEST_F(SimpleViewerTest, FollowingTheSunAtTheOriginStaysFinite) {
    // Body and centre coincide, so the direction between them has zero length and normalising it
    // would give NaN. The rig is expected on the −z side, where the camera came from.
    BuildViewer(Vec3(0.0f));
    camera->transform().SetPosition(Vec3(0, 0, -50));
    camera->transform().LookAt(Vec3(0.0f));
    Frame();
    Click(3);
    ASSERT_EQ(SimpleViewer::selected(), body);
    PressKey(Key::G);
    const Vec3 at = camera->transform().position();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    ExpectNear(at, Vec3(0, 0, -6378.0f * 0.0001f * 3.0f), 1e-4f);
}

TEST_F(SimpleViewerTest, ASwitchedOffBodyIsNeitherFollowedNorFollowable) {
    BuildViewer();
    Click(3);
    PressKey(Key::G);
    ASSERT_EQ(SimpleViewer::followed(), body);
    body->SetActive(false);
    Frame();
    EXPECT_EQ(SimpleViewer::followed(), nullptr);
    EXPECT_EQ(SimpleViewer::selected(), nullptr);
    EXPECT_EQ(StatusLine(0), "Select : ");
    EXPECT_EQ(StatusLine(1), "Follow : ");
    // Switching the body off also cleared the selection, so G has nothing to take up.
    PressKey(Key::G);
    EXPECT_EQ(SimpleViewer::followed(), nullptr);
}

TEST_F(SimpleViewerTest, RollAndUpDownAxesAreBoundAndDriveTheRig) {
    const Input defaults(InputBindings::Defaults());
    EXPECT_TRUE(defaults.HasAxis(AddNeededInputAxis::CamUpDownAxisName));
    EXPECT_TRUE(defaults.HasAxis(AddNeededInputAxis::CamRotateAxisName));

    BuildViewer();
    Frame([](Input& in) { in.KeyDown(Key::E); });  // "Camera UpDown" up
    // E stays held for the whole second. At 10 units/s the rig could rise about 10, and the check
    // asks for just over half.
    h.StepSeconds(1.0);
    Frame([](Input& in) { in.KeyUp(Key::E); });
    EXPECT_GT(camera->transform().position().y, 5.0f);
    EXPECT_NEAR(camera->transform().position().x, 0.0f, 1e-4f);

    // "Camera Rotate" rolls the rig about its own forward axis, degrees per frame.
    Frame([](Input& in) { in.SetAxis(AddNeededInputAxis::CamRotateAxisName, 2.0f); });
    // Zeroes the axis after a single frame; otherwise each further frame would roll the rig
    // another 2°.
    Frame([](Input& in) { in.SetAxis(AddNeededInputAxis::CamRotateAxisName, 0.0f); });
    ExpectNear(camera->transform().forward(), Vec3(0, 0, 1), 1e-4f);
    EXPECT_NEAR(MathUtil::Angle(camera->transform().up(), Vec3(0, 1, 0)), 2.0f, 0.05f);
}

TEST_F(SimpleViewerTest, OrbitKeyTogglesDrawingForEveryBody) {
    BuildViewer();
    EXPECT_FALSE(SimpleSysObject::drawOrbit);
    // A press spans a down frame and an up frame, yet must flip the switch once.
    PressKey(Key::O);
    EXPECT_TRUE(SimpleSysObject::drawOrbit);
    PressKey(Key::O);
    EXPECT_FALSE(SimpleSysObject::drawOrbit);
}

}  // namespace
}  // namespace sg::test
