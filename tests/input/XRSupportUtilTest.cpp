/*
 * Checks the static XR queries against a fake device whose answers each test writes itself, and at
 * the end against the cardboard device. The fixture installs its own XR as the global one, so
 * every query reaches the device that the test loaded into it. A test fills the fake's nodes,
 * input devices or play space and then asks, with no frame in between. Recentring is counted
 * separately in the device and in the subsystem, which shows the route a call took.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "input/XRSupportUtil.h"
#include "platform/xr/XR.h"
#include "platform/xr/XRInputSubsystem.h"
#include "support/TestUtil.h"

using namespace sg;

namespace {

// A device whose tracked nodes, headsets and play space a test chooses, and which counts
// the recentring asked of it.
struct FakeDevice : XRDevice {
    std::vector<XRNodeState> nodes;
    std::vector<XRInputDevice> inputDevices;
    TrackingSpaceType space = TrackingSpaceType::Stationary;
    int globalRecentres = 0;

    // Does nothing, so the nodes and devices a test wrote stay exactly as they were until the test
    // changes them.
    void Update(const XRFrameInput&, bool) override {}
    void AppendNodeStates(std::vector<XRNodeState>& out) const override {
        // Keeps the order of the list, which the tests need: they expect the first fitting entry
        // to win.
        out.insert(out.end(), nodes.begin(), nodes.end());
    }
    void AppendInputDevices(std::vector<XRInputDevice>& out) const override {
        out.insert(out.end(), inputDevices.begin(), inputDevices.end());
    }
    void Recenter() override { ++globalRecentres; }
    TrackingSpaceType trackingSpaceType() const override { return space; }
    void SetHeadRotation(const Quat&) override {}
    Quat headRotation() const override { return MathUtil::Identity(); }
};

struct XRSupportUtilTest : ::testing::Test {
    XR xr;
    // Not owned here. XR holds the device; this pointer is good only while that device stays
    // loaded.
    FakeDevice* device = nullptr;
    int subsystemRecentres = 0;
    // Counts and reports success in one expression: the count is raised before the comparison, so
    // the first call already compares 1 > 0 and returns true.
    XRInputSubsystem subsystem{[this] { return ++subsystemRecentres > 0; }};

    void SetUp() override { XR::Install(&xr); }
    // Runs before the fixture's members are destroyed, so the global pointer is cleared while xr
    // still exists.
    void TearDown() override { XR::Install(nullptr); }

    FakeDevice& LoadFake() {
        xr.RegisterDevice("fake", [this] {
            auto d = std::make_unique<FakeDevice>();
            // Taken before the unique_ptr is handed to XR; afterwards the test has no other way to
            // reach the fake's fields.
            device = d.get();
            return d;
        });
        EXPECT_TRUE(xr.LoadDevice("fake"));
        return *device;
    }
    // An empty presence stands for a headset without that feature, which is different from one
    // that reports false.
    static XRInputDevice Headset(XRInputSubsystem* subsystem, std::optional<bool> presence = std::nullopt) {
        return {"headset", kXRDeviceHeadMounted | kXRDeviceTrackedDevice, subsystem, presence};
    }
};

// Kept first and alone: the warning is once per process.
TEST_F(XRSupportUtilTest, WithoutHardwareEverythingFallsBack) {
    test::LogCapture log;
    EXPECT_TRUE(XRSupportUtil::IsUserPresent(true));
    EXPECT_FALSE(XRSupportUtil::IsUserPresent(false));
    EXPECT_EQ(
        log.Count("warning: No head-mounted devices found. Possibly no HMD is available to the XR system."),
        1);
    // Two presence queries have run by now, yet one line is logged in total: the second was
    // silent, and nothing else was written.
    EXPECT_EQ(log.lines().size(), 1u);

    EXPECT_FALSE(XRSupportUtil::IsXREnabled());
    EXPECT_FALSE(XRSupportUtil::IsXRDevicePresent());
    EXPECT_EQ(XRSupportUtil::GetLoadedDeviceName(), "");
    EXPECT_EQ(XRSupportUtil::GetXRNodeCenterEyeLocalRotation(), MathUtil::Identity());
    EXPECT_EQ(XRSupportUtil::GetXRNodeHeadLocalRotation(), MathUtil::Identity());
    EXPECT_EQ(XRSupportUtil::GetXRNodeCenterEyeLocalPosition(), Vec3(0.0f));
    EXPECT_EQ(XRSupportUtil::GetXRNodeHeadLocalPosition(), Vec3(0.0f));
    EXPECT_FALSE(XRSupportUtil::IsRoomScale());
    EXPECT_FALSE(XRSupportUtil::IsLargePlayspace());
    EXPECT_FLOAT_EQ(XRSupportUtil::GetGPUTime(), 0.0f);
    XRSupportUtil::Recenter();  // nothing to recentre, nothing happens

    // A device with no headset among its inputs is the same as none for presence.
    LoadFake();
    EXPECT_TRUE(XRSupportUtil::IsXRDevicePresent());
    EXPECT_TRUE(XRSupportUtil::IsUserPresent(true));
    // Still the one line from the start: a loaded device without a headset does not bring the
    // warning back.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(XRSupportUtilTest, UserPresenceComesFromTheFirstHeadset) {
    FakeDevice& d = LoadFake();
    struct Case {
        std::optional<bool> feature;
        bool defaultPresence;
        bool expected;
    };
    const Case cases[] = {
        {std::nullopt, true, true},
        {std::nullopt, false, false},  // no feature: the default
        {false, true, false},
        {true, false, true},  // the feature wins
    };
    for (const Case& c : cases) {
        // The second headset reports the opposite of the expected result, so reading it by mistake
        // fails the row. In the first row the first headset has no feature and the second says
        // false; the answer must still be the default, true.
        d.inputDevices = {Headset(nullptr, c.feature), Headset(nullptr, !c.expected)};
        EXPECT_EQ(XRSupportUtil::IsUserPresent(c.defaultPresence), c.expected);
    }
    // Only head-mounted devices count.
    d.inputDevices = {{"controller", kXRDeviceController | kXRDeviceHeldInHand, nullptr, false},
                      Headset(nullptr, true)};
    // The default and the controller both say false, so true can only have come from the headset
    // listed second.
    EXPECT_TRUE(XRSupportUtil::IsUserPresent(false));
}

TEST_F(XRSupportUtilTest, PoseQueriesTakeTheFirstNodeWithAReading) {
    FakeDevice& d = LoadFake();
    const Quat eyeTurn = MathUtil::Euler(0, 30, 0), laterTurn = MathUtil::Euler(0, 60, 0);
    const Quat headTurn = MathUtil::Euler(10, 0, 0);
    const Vec3 eyeAt(0, 1.6f, 0), headAt(0, 1.5f, -0.1f);
    d.nodes = {
        {int(XRNode::CenterEye), std::nullopt, std::nullopt},  // tracked, but no reading: skipped
        {int(XRNode::Head), headAt, headTurn},
        {int(XRNode::CenterEye), std::nullopt, eyeTurn},
        {int(XRNode::CenterEye), eyeAt, laterTurn},
    };
    // Rotation and position are looked up separately. The first centre-eye entry has neither, the
    // next has only the 30 degree turn, so that turn wins over the later 60.
    EXPECT_EQ(XRSupportUtil::GetXRNodeCenterEyeLocalRotation(), eyeTurn);
    // The entry that supplied the rotation has no position, so the search goes on to the last one
    // and finds 1.6 up.
    EXPECT_EQ(XRSupportUtil::GetXRNodeCenterEyeLocalPosition(), eyeAt);
    EXPECT_EQ(XRSupportUtil::GetXRNodeHeadLocalRotation(), headTurn);
    EXPECT_EQ(XRSupportUtil::GetXRNodeHeadLocalPosition(), headAt);
    EXPECT_EQ(XRSupportUtil::GetXRNodeLocalRotation(int(XRNode::Head)), headTurn);
    // No entry exists for the left eye, nor for node 7 below, so the answers are the identity and
    // the origin.
    EXPECT_EQ(XRSupportUtil::GetXRNodeLocalRotation(int(XRNode::LeftEye)), MathUtil::Identity());
    EXPECT_EQ(XRSupportUtil::GetXRNodeLocalPosition(7), Vec3(0.0f));
}

TEST_F(XRSupportUtilTest, RecentreGoesThroughTheHeadsetsSubsystemElseTheGlobalOne) {
    FakeDevice& d = LoadFake();
    d.inputDevices = {Headset(&subsystem)};
    XRSupportUtil::Recenter();
    EXPECT_EQ(subsystemRecentres, 1);
    EXPECT_EQ(d.globalRecentres, 0);

    // Only the second headset has a subsystem. The first one decides, so the call goes to the
    // device: the subsystem's count stays at 1 and the global one rises from 0 to 1.
    d.inputDevices = {Headset(nullptr), Headset(&subsystem)};
    XRSupportUtil::Recenter();
    EXPECT_EQ(subsystemRecentres, 1);
    EXPECT_EQ(d.globalRecentres, 1);
}

TEST_F(XRSupportUtilTest, PlaySpaceKindAndLargePlayspaceAgree) {
    FakeDevice& d = LoadFake();
    struct Case {
        bool withSubsystem;
        uint32_t originMode;
        TrackingSpaceType space;
        bool roomScale;
    };
    // With a subsystem the floor flag decides: row three is false although the device says
    // RoomScale, and the last row is true because floor is among its flags.
    const Case cases[] = {
        {false, 0, TrackingSpaceType::Stationary, false},
        {false, 0, TrackingSpaceType::RoomScale, true},
        {true, kTrackingOriginDevice, TrackingSpaceType::RoomScale, false},  // the subsystem decides
        {true, kTrackingOriginFloor, TrackingSpaceType::Stationary, true},
        {true, kTrackingOriginDevice | kTrackingOriginFloor, TrackingSpaceType::Stationary, true},
    };
    for (const Case& c : cases) {
        // Set in every row, but it can only matter where the headset below is linked to the
        // subsystem.
        subsystem.SetTrackingOriginMode(c.originMode);
        d.space = c.space;
        d.inputDevices = {Headset(c.withSubsystem ? &subsystem : nullptr)};
        EXPECT_EQ(XRSupportUtil::IsRoomScale(), c.roomScale);
        EXPECT_EQ(XRSupportUtil::IsLargePlayspace(), XRSupportUtil::IsRoomScale());
    }
}

TEST_F(XRSupportUtilTest, CardboardThroughTheQueries) {
    ASSERT_TRUE(xr.LoadDevice("cardboard"));
    xr.SetEnabled(true);
    EXPECT_TRUE(XRSupportUtil::IsXREnabled());
    EXPECT_EQ(XRSupportUtil::GetLoadedDeviceName(), "cardboard");
    EXPECT_FALSE(XRSupportUtil::IsRoomScale());

    xr.SetSimulatedPose(70, 15, 0);
    // The pose was given as yaw 70, pitch 15, while Euler takes pitch first. The angle between the
    // two rotations is compared, as rounding rules out exact equality.
    EXPECT_LT(MathUtil::Angle(XRSupportUtil::GetXRNodeCenterEyeLocalRotation(), MathUtil::Euler(15, 70, 0)),
              0.01f);
    XRSupportUtil::Recenter();
    // Recentring takes out the yaw only: 70 becomes 0, while the pitch of 15 stays.
    EXPECT_LT(MathUtil::Angle(XRSupportUtil::GetXRNodeCenterEyeLocalRotation(), MathUtil::Euler(15, 0, 0)),
              0.01f);

    xr.SetGPUTimeLastFrame(0.006f);
    EXPECT_FLOAT_EQ(XRSupportUtil::GetGPUTime(), 0.006f);
}

}  // namespace
