#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/xr/CardboardDevice.h"
#include "platform/xr/XR.h"
#include "support/TestUtil.h"

using namespace sg;

namespace {

// Rotates the forward axis +z and measures it in the horizontal plane: +z gives 0, +x gives 90, -x
// gives -90. Near the vertical both x and z approach zero, so the result means nothing there.
float Heading(const Quat& q) {
    Vec3 f = q * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z) * MathUtil::kRad2Deg;
}
float Elevation(const Quat& q) {  // degrees above the horizon the view points
    // The clamp matters when looking straight up or down: rounding can leave y slightly beyond 1,
    // and asin would then return NaN.
    return std::asin(MathUtil::Clamp((q * Vec3(0, 0, 1)).y, -1.0f, 1.0f)) * MathUtil::kRad2Deg;
}

XRFrameInput Mouse(float dx, float dy) {
    XRFrameInput in;
    in.dt = 0.02f;
    in.mouseDelta = Vec2(dx, dy);
    return in;
}

// At 0.1 degrees per pixel, a 150 pixel move is a 15 degree turn. Stereo stays off until a test
// enables it.
struct XRFixture : ::testing::Test {
    XR xr;
    void SetUp() override {
        ASSERT_TRUE(xr.LoadDevice("cardboard"));
        xr.SetMouseDegreesPerPixel(0.1f);
    }
};

TEST(XRDevices, LoadingByName) {
    test::LogCapture log;
    XR xr;
    EXPECT_FALSE(xr.isDevicePresent());
    EXPECT_EQ(xr.loadedDeviceName(), "");

    EXPECT_FALSE(xr.LoadDevice("daydream"));
    EXPECT_FALSE(xr.isDevicePresent());
    EXPECT_EQ(log.Count("warning: XR device \"daydream\" is not available"), 1);

    EXPECT_TRUE(xr.LoadDevice("cardboard"));
    EXPECT_TRUE(xr.isDevicePresent());
    EXPECT_EQ(xr.loadedDeviceName(), "cardboard");

    // A failed load leaves the loaded device alone; "none" unloads quietly.
    EXPECT_FALSE(xr.LoadDevice("oculus"));
    EXPECT_EQ(xr.loadedDeviceName(), "cardboard");
    // Drops the warnings of the failed loads, so the emptiness check below covers the unloading
    // alone.
    log.Clear();
    EXPECT_TRUE(xr.LoadDevice("none"));
    EXPECT_FALSE(xr.isDevicePresent());
    EXPECT_TRUE(log.lines().empty());
}

TEST(XRDevices, StereoNeedsADevice) {
    test::LogCapture log;
    XR xr;
    xr.SetEnabled(true);
    // The repeated request must not repeat the warning, which the count of 1 below checks.
    xr.SetEnabled(true);
    EXPECT_FALSE(xr.enabled());
    EXPECT_EQ(log.Count("no XR device loaded"), 1);

    xr.LoadDevice("cardboard");
    EXPECT_TRUE(xr.enabled());  // the wish was kept
    xr.SetEnabled(false);
    EXPECT_FALSE(xr.enabled());
}

TEST(XRDevices, NodesAndHeadsetOfTheCardboard) {
    XR xr;
    std::vector<XRNodeState> nodes;
    std::vector<XRInputDevice> devices;
    xr.GetNodeStates(nodes);
    xr.GetDevicesWithCharacteristics(kXRDeviceHeadMounted, devices);
    EXPECT_TRUE(nodes.empty());
    EXPECT_TRUE(devices.empty());

    xr.LoadDevice("cardboard");
    // The arguments run yaw, pitch, roll, while Euler takes pitch, yaw, roll; hence (30, 10, 0)
    // here is compared with Euler(10, 30, 0) below.
    xr.SetSimulatedPose(30, 10, 0);
    xr.GetNodeStates(nodes);
    ASSERT_EQ(nodes.size(), 2u);
    for (int kind : {int(XRNode::CenterEye), int(XRNode::Head)}) {
        auto it = std::find_if(nodes.begin(), nodes.end(),
                               [&](const XRNodeState& n) { return n.nodeType == kind; });
        ASSERT_NE(it, nodes.end()) << kind;
        Quat r;
        ASSERT_TRUE(it->TryGetRotation(r));
        EXPECT_LT(MathUtil::Angle(r, MathUtil::Euler(10, 30, 0)), 0.01f);
    }

    xr.GetDevicesWithCharacteristics(kXRDeviceHeadMounted, devices);
    ASSERT_EQ(devices.size(), 1u);
    bool present;
    EXPECT_FALSE(devices[0].TryGetUserPresence(present));  // a phone cannot tell
    ASSERT_NE(devices[0].subsystem, nullptr);
    EXPECT_EQ(devices[0].subsystem->GetTrackingOriginMode() & kTrackingOriginFloor, 0u);
    EXPECT_EQ(xr.trackingSpaceType(), TrackingSpaceType::Stationary);
    // The vector still holds the headset from the query above, so finding it empty also shows that
    // a query replaces the old contents.
    xr.GetDevicesWithCharacteristics(kXRDeviceController, devices);
    EXPECT_TRUE(devices.empty());
}

// A gamepad's right stick turns the head as the mouse does: 120° a second at full deflection,
// pushed up looks up, nothing within the dead zone, and nothing in mono.
TEST_F(XRFixture, RightStickTurnsTheHeadInStereo) {
    struct Case {
        bool stereo;
        float x, y;  // the stick, SDL's way: y down
        float heading, elevation;
    };
    for (Case c : {Case{true, 1.0f, 0.0f, 12.0f, 0.0f}, Case{true, 0.0f, -0.5f, 0.0f, 6.0f},
                   Case{true, 0.15f, 0.1f, 0.0f, 0.0f}, Case{false, 1.0f, 0.0f, 0.0f, 0.0f}}) {
        XR fresh;
        ASSERT_TRUE(fresh.LoadDevice("cardboard"));
        fresh.SetEnabled(c.stereo);
        Input in;
        in.SetAxisFromDevice(GamepadAxis::RightX, c.x);
        in.SetAxisFromDevice(GamepadAxis::RightY, c.y);
        for (int i = 0; i < 5; ++i) fresh.Update(in, 0.02f);  // 0.1 s
        EXPECT_NEAR(Heading(fresh.headRotation()), c.heading, 0.05f) << c.x << " " << c.y;
        EXPECT_NEAR(Elevation(fresh.headRotation()), c.elevation, 0.05f) << c.x << " " << c.y;
    }
}

TEST_F(XRFixture, MouseTurnsTheHeadOnlyInStereoWithoutSensors) {
    xr.Update(Mouse(100, 0));
    EXPECT_LT(MathUtil::Angle(xr.headRotation(), MathUtil::Identity()), 1e-3f)
        << "mono: the mouse is the screen's";

    xr.SetEnabled(true);
    xr.Update(Mouse(150, 0));
    EXPECT_NEAR(Heading(xr.headRotation()), 15.0f, 0.01f);
    xr.Update(Mouse(0, 200));  // up looks up
    EXPECT_NEAR(Elevation(xr.headRotation()), 20.0f, 0.01f);
    EXPECT_NEAR(Heading(xr.headRotation()), 15.0f, 0.01f);
    // 5000 pixels would be 500 degrees, so the elevation has to stop at the pitch limit. The next
    // move checks the opposite limit in the same way.
    xr.Update(Mouse(0, 5000));
    EXPECT_NEAR(Elevation(xr.headRotation()), MouseHeadLook::kPitchLimit, 0.01f);
    xr.Update(Mouse(0, -20000));
    EXPECT_NEAR(Elevation(xr.headRotation()), -MouseHeadLook::kPitchLimit, 0.01f);

    // Once a motion sensor reports, it alone turns the head.
    Quat before = xr.headRotation();
    // The 300 pixels would add 30 degrees of heading if the mouse still counted.
    XRFrameInput sensed = Mouse(300, 0);
    sensed.hasGyro = true;
    sensed.accel = Vec3(0.0f);
    xr.Update(sensed);
    EXPECT_LT(MathUtil::Angle(xr.headRotation(), before), 1e-3f);
    EXPECT_EQ(static_cast<CardboardDevice*>(xr.device())->source(), CardboardDevice::HeadSource::Sensors);
}

TEST_F(XRFixture, RecentreTurnsYawOnly) {
    xr.SetSimulatedPose(40, 20, 10);
    xr.Recenter();
    // Of yaw 40, pitch 20 and roll 10, the yaw alone is removed.
    EXPECT_LT(MathUtil::Angle(xr.headRotation(), MathUtil::Euler(20, 0, 10)), 0.01f);

    // Through the headset's subsystem, as game code does it; the mouse then turns on from
    // the recentred view, and a pose set afterwards is taken as meant.
    xr.SetSimulatedPose(-70, 5, 0);
    std::vector<XRInputDevice> hmds;
    xr.GetDevicesWithCharacteristics(kXRDeviceHeadMounted, hmds);
    ASSERT_TRUE(hmds.at(0).subsystem->TryRecenter());
    EXPECT_NEAR(Heading(xr.headRotation()), 0.0f, 0.01f);
    // Positive pitch looks down, so a pitch of 5 reads as an elevation of -5.
    EXPECT_NEAR(Elevation(xr.headRotation()), -5.0f, 0.01f);
    xr.SetEnabled(true);
    xr.Update(Mouse(-100, 0));
    EXPECT_NEAR(Heading(xr.headRotation()), -10.0f, 0.01f);
    xr.SetSimulatedPose(90, 0, 0);
    EXPECT_NEAR(Heading(xr.headRotation()), 90.0f, 0.01f);

    // Straight up has no heading of its own: the top of the head gives it.
    xr.SetSimulatedPose(50, -90, 0);
    xr.Recenter();
    EXPECT_NEAR(Elevation(xr.headRotation()), 90.0f, 0.01f);
    // Heading cannot be read from a vertical view. Pitching 90 degrees down in the head's own
    // frame brings the view back to the horizon, where it can.
    EXPECT_NEAR(Heading(xr.headRotation() * MathUtil::Euler(90, 0, 0)), 0.0f, 0.01f);
}

TEST_F(XRFixture, FrameInputFromTheInputState) {
    Input input;
    // SDL's device axes: turning left is counter-clockwise about +y seen from above.
    input.BeginFrame();
    input.SetGyro(Vec3(0, 0.5f, 0));
    input.SetAccelerometer(Vec3(0, 1, 0));
    input.EndPoll(0.01f);
    // The same reading is applied for 100 steps of 0.01 s, one second in all: 0.5 rad to the left,
    // or about -28.6 degrees. Stereo is still off, so sensors turn the head in mono too.
    for (int i = 0; i < 100; ++i) xr.Update(input, 0.01f);
    EXPECT_NEAR(Heading(xr.headRotation()), -0.5f * MathUtil::kRad2Deg, 0.5f);

    // Tipping the top of the phone toward the user (about +x) raises the view.
    XR tipped;
    tipped.LoadDevice("cardboard");
    Input tip;
    tip.BeginFrame();
    tip.SetGyro(Vec3(0.3f, 0, 0));
    tip.EndPoll(0.01f);
    for (int i = 0; i < 100; ++i) tipped.Update(tip, 0.01f);
    EXPECT_NEAR(Elevation(tipped.headRotation()), 0.3f * MathUtil::kRad2Deg, 0.5f);

    // A pose given directly is applied when it changes and does not pin the head.
    Input script;
    script.SetHeadPose(Vec3(30, 10, 0));
    xr.SetEnabled(true);
    // A separate instance is needed because the fixture's one has already had sensor readings,
    // after which the mouse no longer turns the head.
    XR mouseOnly;
    mouseOnly.LoadDevice("cardboard");
    mouseOnly.SetMouseDegreesPerPixel(0.1f);
    mouseOnly.SetEnabled(true);
    mouseOnly.Update(script, 0.02f);
    EXPECT_LT(MathUtil::Angle(mouseOnly.headRotation(), MathUtil::Euler(10, 30, 0)), 0.01f);
    script.BeginFrame();
    script.MouseMoveBy(50, 0);
    script.EndPoll(0.02f);
    mouseOnly.Update(script, 0.02f);
    // The pose's yaw of 30 plus 50 pixels at 0.1 degrees gives 35; reapplying the unchanged pose
    // would have put it back to 30.
    EXPECT_NEAR(Heading(mouseOnly.headRotation()), 35.0f, 0.05f);
}

TEST_F(XRFixture, FaceDirectionLooksAlongTheDirectionInTheWorld) {
    xr.FaceDirection(Vec3(1, 0, 1));
    EXPECT_NEAR(Heading(xr.headRotation()), 45.0f, 0.01f);

    // The tracking space (the camera's parent) is turned: the head's world view must still
    // point at the target, and stay level.
    Quat rig = MathUtil::Euler(0, 90, 0);
    Vec3 target = glm::normalize(Vec3(-3, 4, 2));
    xr.FaceDirection(target, rig);
    Quat world = rig * xr.headRotation();
    EXPECT_LT(MathUtil::Angle(world * Vec3(0, 0, 1), target), 0.01f);
    // A right axis with no vertical part means the view has no roll.
    EXPECT_NEAR((world * Vec3(1, 0, 0)).y, 0.0f, 1e-4f);
}

TEST(XRStereo, ProfilesEyesAndGpuTime) {
    test::LogCapture log;
    XR xr;
    EXPECT_EQ(xr.viewerProfile().name, "cardboard-v2");
    // Each eye sits half the interpupillary distance from the centre: 0.064 apart here, and 0.07
    // set below gives -0.035 for the left eye.
    EXPECT_EQ(xr.EyeOffset(XREye::Left), Vec3(-0.032f, 0, 0));
    EXPECT_EQ(xr.EyeOffset(XREye::Right), Vec3(0.032f, 0, 0));

    XR v1("cardboard-v1");
    EXPECT_FLOAT_EQ(v1.viewerProfile().k1, 0.441f);
    EXPECT_FLOAT_EQ(v1.EyeOffset(XREye::Right).x - v1.EyeOffset(XREye::Left).x, 0.060f);
    v1.SetInterPupillaryDistance(0.07f);
    EXPECT_FLOAT_EQ(v1.EyeOffset(XREye::Left).x, -0.035f);

    EXPECT_FALSE(xr.SetViewerProfile("cardboard-v9"));
    EXPECT_EQ(xr.viewerProfile().name, "cardboard-v2");
    EXPECT_EQ(log.Count("unknown viewer profile \"cardboard-v9\""), 1);

    // Starts at a value no timing would have, so the later comparison proves that the call wrote
    // it.
    float t = -1.0f;
    EXPECT_FALSE(xr.TryGetGPUTimeLastFrame(t));
    xr.SetGPUTimeLastFrame(0.004f);
    ASSERT_TRUE(xr.TryGetGPUTimeLastFrame(t));
    EXPECT_FLOAT_EQ(t, 0.004f);
    xr.ClearGPUTime();
    EXPECT_FALSE(xr.TryGetGPUTimeLastFrame(t));
}

TEST(XRService, GetAnswersFromTheInstalledInstance) {
    EXPECT_FALSE(XR::Get().isDevicePresent());  // the default one
    {
        // The inner scope ends this instance's life while it is installed, so the check after it
        // sees what Get returns then.
        XR mine;
        mine.LoadDevice("cardboard");
        XR::Install(&mine);
        EXPECT_EQ(&XR::Get(), &mine);
    }
    EXPECT_FALSE(XR::Get().isDevicePresent()) << "a destroyed instance uninstalls itself";
}

}  // namespace
