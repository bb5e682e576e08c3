/*
 * Turns the XR layer's device and node lists into single answers, with a fallback where nothing
 * fits. Headset questions fetch a fresh list and use its first device. Pose questions refill one
 * static list of node states and take the first usable entry for the node. As that list is shared
 * by all pose queries, they must not run on two threads at once.
 */
#include "input/XRSupportUtil.h"

#include "platform/core/Log.h"
#include "platform/xr/XR.h"
#include "platform/xr/XRInputSubsystem.h"

namespace sg {

namespace {
std::vector<XRInputDevice> HeadMountedDevices() {
    std::vector<XRInputDevice> devices;
    XR::Get().GetDevicesWithCharacteristics(kXRDeviceHeadMounted, devices);
    return devices;
}
}  // namespace

bool XRSupportUtil::IsXREnabled() { return XR::Get().enabled(); }

bool XRSupportUtil::IsXRDevicePresent() { return XR::Get().isDevicePresent(); }

bool XRSupportUtil::IsUserPresent(bool defaultPresence) {
    std::vector<XRInputDevice> devices = HeadMountedDevices();
    if (devices.empty()) {
        // The flag is set here and not cleared again in this class, so polling without a headset
        // logs one line instead of one per call.
        if (!outputPresenceWarning) {
            Log::Warning("No head-mounted devices found. Possibly no HMD is available to the XR system.");
            outputPresenceWarning = true;
        }
        return defaultPresence;
    }
    // Has no initial value; it is read only when the query below succeeds.
    bool present;
    return devices.front().TryGetUserPresence(present) ? present : defaultPresence;
}

Vec3 XRSupportUtil::GetXRNodeCenterEyeLocalPosition() {
    return GetXRNodeLocalPosition(int(XRNode::CenterEye));
}
Quat XRSupportUtil::GetXRNodeCenterEyeLocalRotation() {
    return GetXRNodeLocalRotation(int(XRNode::CenterEye));
}
Vec3 XRSupportUtil::GetXRNodeHeadLocalPosition() { return GetXRNodeLocalPosition(int(XRNode::Head)); }
Quat XRSupportUtil::GetXRNodeHeadLocalRotation() { return GetXRNodeLocalRotation(int(XRNode::Head)); }

Vec3 XRSupportUtil::GetXRNodeLocalPosition(int node) {
    XR::Get().GetNodeStates(nodeStates);
    Vec3 position;
    // An entry of the right type whose position can't be read is passed over and the search goes
    // on. The zero returned when none fits looks the same as a node really at the origin.
    for (const XRNodeState& state : nodeStates)
        if (state.nodeType == node && state.TryGetPosition(position)) return position;
    return Vec3(0.0f);
}

Quat XRSupportUtil::GetXRNodeLocalRotation(int node) {
    XR::Get().GetNodeStates(nodeStates);
    Quat rotation;
    for (const XRNodeState& state : nodeStates)
        if (state.nodeType == node && state.TryGetRotation(rotation)) return rotation;
    return MathUtil::Identity();
}

void XRSupportUtil::Recenter() {
    std::vector<XRInputDevice> devices = HeadMountedDevices();
    if (devices.empty()) return;
    // The device's own subsystem is preferred and its result is ignored; the layer-wide call
    // serves only a headset without one.
    if (XRInputSubsystem* subsystem = devices.front().subsystem) {
        subsystem->TryRecenter();
    } else {
        XR::Get().Recenter();
    }
}

std::string XRSupportUtil::GetLoadedDeviceName() { return XR::Get().loadedDeviceName(); }

bool XRSupportUtil::IsRoomScale() {
    std::vector<XRInputDevice> devices = HeadMountedDevices();
    if (devices.empty()) return false;
    XRInputSubsystem* subsystem = devices.front().subsystem;
    if (!subsystem) return XR::Get().trackingSpaceType() == TrackingSpaceType::RoomScale;
    // The mode is tested as a set of bits, so other bits set beside the floor one don't change the
    // answer.
    return (subsystem->GetTrackingOriginMode() & kTrackingOriginFloor) != 0;
}

bool XRSupportUtil::IsLargePlayspace() { return IsRoomScale(); }

float XRSupportUtil::GetGPUTime() {
    float seconds = 0.0f;
    return XR::Get().TryGetGPUTimeLastFrame(seconds) ? seconds : 0.0f;
}

}  // namespace sg
