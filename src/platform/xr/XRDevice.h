#pragma once
// A loadable XR device: what tracks the head and which input devices it exposes. The XR
// service owns the loaded one and forwards its per-frame input to it.

#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/xr/XRInputDevice.h"
#include "platform/xr/XRNodeState.h"

namespace sg {

enum class TrackingSpaceType { Stationary = 0, RoomScale = 1 };

// What the engine gathered from input this frame for head tracking.
struct XRFrameInput {
    float dt = 0.0f;               // unscaled seconds since the last frame
    bool hasGyro = false;          // a motion sensor reports
    Vec3 gyro{0.0f};               // rad/s, head axes (see HeadTracker)
    Vec3 accel{0.0f, 1.0f, 0.0f};  // g, head axes; (0, 0, 0) when there is no accelerometer
    Vec2 mouseDelta{0.0f};         // pixels, +x right, +y up (as Input has it)
};

class XRDevice {
public:
    virtual ~XRDevice() = default;

    // `stereoOn`: whether stereo, head-tracked rendering is on this frame.
    virtual void Update(const XRFrameInput& input, bool stereoOn) = 0;
    virtual void AppendNodeStates(std::vector<XRNodeState>& out) const = 0;
    virtual void AppendInputDevices(std::vector<XRInputDevice>& out) const = 0;
    virtual void Recenter() = 0;  // yaw only
    virtual TrackingSpaceType trackingSpaceType() const { return TrackingSpaceType::Stationary; }

    // The head pose a script or a test sets directly (tracking space, after recentring).
    virtual void SetHeadRotation(const Quat& rotation) = 0;
    virtual Quat headRotation() const = 0;
    virtual void SetMouseDegreesPerPixel(float) {}
};

}  // namespace sg
