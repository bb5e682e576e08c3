#pragma once
// The phone-viewer device: the phone itself is the headset. Its head pose comes from the
// phone's motion sensors through a HeadTracker; on a desktop without sensors the mouse turns
// the head while stereo is on. It has no positional tracking and no user-presence sensor.

#include "platform/xr/HeadTracker.h"
#include "platform/xr/MouseHeadLook.h"
#include "platform/xr/XRDevice.h"
#include "platform/xr/XRInputSubsystem.h"

namespace sg {

class CardboardDevice : public XRDevice {
public:
    static constexpr const char* kName = "cardboard";
    enum class HeadSource { None, Sensors, Mouse };

    CardboardDevice();
    CardboardDevice(const CardboardDevice&) = delete;
    CardboardDevice& operator=(const CardboardDevice&) = delete;

    void Update(const XRFrameInput& input, bool stereoOn) override;
    void AppendNodeStates(std::vector<XRNodeState>& out) const override;
    void AppendInputDevices(std::vector<XRInputDevice>& out) const override;
    void Recenter() override;
    void SetHeadRotation(const Quat& rotation) override;
    Quat headRotation() const override { return recenter_ * raw_; }
    void SetMouseDegreesPerPixel(float degrees) override { degreesPerPixel_ = degrees; }

    HeadSource source() const { return source_; }  // what moved the head last
    const HeadTracker& tracker() const { return tracker_; }

private:
    HeadTracker tracker_;
    MouseHeadLook mouse_;
    mutable XRInputSubsystem subsystem_;  // handed out with the headset; callers recentre through it
    Quat raw_{1, 0, 0, 0};                // as the sensors or the mouse have it
    Quat recenter_{1, 0, 0, 0};           // yaw turn that makes the recentred heading zero
    float degreesPerPixel_ = 0.15f;
    HeadSource source_ = HeadSource::None;
};

}  // namespace sg
