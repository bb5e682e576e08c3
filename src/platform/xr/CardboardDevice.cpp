#include "platform/xr/CardboardDevice.h"

#include <cmath>

namespace sg {

namespace {
// Compass heading of a head pose in degrees: where the view points, seen from above. Looking
// straight up or down the view has no heading, so the top of the head tells it instead.
float Heading(const Quat& q) {
    Vec3 f = q * Vec3(0, 0, 1);
    if (f.x * f.x + f.z * f.z < 1e-6f) {
        Vec3 up = q * Vec3(0, 1, 0);
        f = f.y > 0.0f ? -up : up;
    }
    return std::atan2(f.x, f.z) * MathUtil::kRad2Deg;
}
}  // namespace

CardboardDevice::CardboardDevice()
    : subsystem_(
          [this] {
              Recenter();
              return true;
          },
          kTrackingOriginDevice) {}

void CardboardDevice::Update(const XRFrameInput& input, bool stereoOn) {
    if (input.hasGyro) {
        if (source_ == HeadSource::Mouse) tracker_.SetOrientation(raw_);  // no jump on hand-over
        tracker_.Update(input.gyro, input.accel, input.dt);
        raw_ = tracker_.orientation();
        source_ = HeadSource::Sensors;
        return;
    }
    // Without sensors the mouse stands in for the head, but only while stereo is on: in
    // normal display the mouse belongs to the screen (touch look, buttons).
    if (!stereoOn || (input.mouseDelta.x == 0.0f && input.mouseDelta.y == 0.0f)) return;
    if (source_ != HeadSource::Mouse) mouse_.SetFrom(raw_);
    mouse_.Turn(input.mouseDelta.x, input.mouseDelta.y, degreesPerPixel_);
    raw_ = mouse_.rotation();
    source_ = HeadSource::Mouse;
}

void CardboardDevice::AppendNodeStates(std::vector<XRNodeState>& out) const {
    // Rotation only really; the position is the fixed origin of a seated, 3-DoF viewer.
    Quat r = headRotation();
    out.push_back({int(XRNode::CenterEye), Vec3(0.0f), r});
    out.push_back({int(XRNode::Head), Vec3(0.0f), r});
}

void CardboardDevice::AppendInputDevices(std::vector<XRInputDevice>& out) const {
    out.push_back(
        {"Cardboard HMD", kXRDeviceHeadMounted | kXRDeviceTrackedDevice, &subsystem_, std::nullopt});
}

void CardboardDevice::Recenter() { recenter_ = MathUtil::AngleAxis(-Heading(raw_), {0, 1, 0}); }

void CardboardDevice::SetHeadRotation(const Quat& rotation) {
    raw_ = glm::normalize(glm::inverse(recenter_) * rotation);
    tracker_.SetOrientation(raw_);
    mouse_.SetFrom(raw_);
}

}  // namespace sg
