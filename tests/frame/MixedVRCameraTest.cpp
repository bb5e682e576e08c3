/*
 * Puts a camera through real engine frames and checks what the component added to it does to field
 * of view, aspect, rotation and the XR switch in each game mode. Each test goes through Build,
 * sets a simulated head pose, steps the harness and compares the camera with the expected values.
 * The game mode is global state, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "frame/MixedVRCamera.h"
#include "game/GameGlobal.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/xr/XR.h"
#include "support/Harness.h"

using namespace sg;

namespace {

struct MixedVRCameraTest : ::testing::Test {
    test::Harness h;
    // Bound from h, so h has to stay declared above it: members are initialised in declaration
    // order.
    XR& xr = h.engine().xr();
    SceneObject* eye = nullptr;
    Camera* camera = nullptr;
    MixedVRCamera* mixed = nullptr;

    void SetUp() override {
        GameGlobal::ResetToDefaults();
        xr.LoadDevice("cardboard");
    }
    void TearDown() override { GameGlobal::ResetToDefaults(); }

    // A camera as a scene has it: set up by its designer, then the component added.
    void Build(Enums::GameMode mode) {
        // The mode comes before AddComponent because the component acts on it at creation: the
        // normal-mode test sees 60 degrees before any frame has run.
        GameGlobal::gameMode = mode;
        eye = &h.world().CreateObject("Main Camera");
        eye->transform().SetLocalRotation(MathUtil::Euler(5, 15, 0));
        camera = &eye->AddComponent<Camera>();
        camera->SetFieldOfView(75.0f);
        camera->SetAspect(0.5f);  // as stereo rendering leaves it
        mixed = &eye->AddComponent<MixedVRCamera>();
    }
    Quat rotation() const { return eye->transform().localRotation(); }
};

TEST_F(MixedVRCameraTest, VrModeLeavesCameraAndXrAlone) {
    // Both XR states are tried, so a component that forced XR either on or off would fail one of
    // the rounds.
    for (bool xrOn : {true, false}) {
        xr.SetEnabled(xrOn);
        Build(Enums::GameMode::vr);
        xr.SetSimulatedPose(40, 10, 0);
        h.Step(5);
        EXPECT_FALSE(mixed->enabled());
        EXPECT_EQ(xr.enabled(), xrOn);
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 75.0f);
        EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
        EXPECT_LT(MathUtil::Angle(rotation(), MathUtil::Euler(5, 15, 0)), 1e-3f) << "xr on: " << xrOn;
        SceneObject::Destroy(*eye);
        h.Step();
    }
}

TEST_F(MixedVRCameraTest, NormalModeFollowsThePhoneThenRecentres) {
    xr.SetEnabled(true);
    Build(Enums::GameMode::normal);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f) << "set at creation, before any frame";

    xr.SetSimulatedPose(30, 10, 0);
    h.Step();  // XR goes off before the first frame step, which already follows the phone
    EXPECT_FALSE(xr.enabled());
    // The pose is given as yaw, pitch, roll while Euler takes pitch first, so pose (30, 10, 0) is
    // expected as Euler(10, 30, 0).
    EXPECT_LT(MathUtil::Angle(rotation(), MathUtil::Euler(10, 30, 0)), 1e-3f);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);

    h.Step();  // a frame later: recentred (after this frame's step) and the screen's aspect
    EXPECT_FLOAT_EQ(camera->aspect(),
                    float(Application::Get().screenWidth()) / float(Application::Get().screenHeight()));
    EXPECT_LT(MathUtil::Angle(rotation(), MathUtil::Euler(10, 30, 0)), 1e-3f);
    h.Step();
    // Recentring removes the heading only: yaw 30 becomes 0 and pitch 10 stays.
    EXPECT_LT(MathUtil::Angle(rotation(), MathUtil::Euler(10, 0, 0)), 1e-3f);

    xr.SetSimulatedPose(-20, 0, 5);
    h.Step();
    EXPECT_LT(MathUtil::Angle(rotation(), MathUtil::Euler(0, -20, 5)), 1e-3f);
}

TEST_F(MixedVRCameraTest, NormalModeLetsGoWhileXrIsOn) {
    Build(Enums::GameMode::normal);
    h.Step(3);
    xr.SetEnabled(true);
    xr.SetSimulatedPose(50, 0, 0);
    // Differs from the pose's yaw of 50, so a component still following the phone would overwrite
    // the -5.
    eye->transform().SetLocalRotation(MathUtil::Euler(0, -5, 0));
    h.Step(3);
    EXPECT_LT(MathUtil::Angle(rotation(), MathUtil::Euler(0, -5, 0)), 1e-3f);

    xr.SetEnabled(false);
    h.Step();
    EXPECT_LT(MathUtil::Angle(rotation(), MathUtil::Euler(0, 50, 0)), 1e-3f);
}

TEST_F(MixedVRCameraTest, InsideTheEditorTheRotationIsNeverTouched) {
    // Set before Build, so the component already finds itself in the editor when it is created.
    h.engine().app().SetEditor(true);
    Build(Enums::GameMode::normal);
    xr.SetSimulatedPose(30, 10, 0);
    h.Step(4);
    EXPECT_FALSE(xr.enabled());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_LT(MathUtil::Angle(rotation(), MathUtil::Euler(5, 15, 0)), 1e-3f);
}

}  // namespace
