#pragma once
// The XR service: which XR device is loaded, whether stereo head-tracked rendering is on,
// the tracked nodes and input devices the device reports, recentring, and what the stereo
// renderer needs (viewer profile, eye separation, GPU time).
//
// The engine owns the instance, installs it, and calls Update once per frame right after
// input polling. With none installed, Get() answers from a default instance with no device.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/xr/ViewerProfile.h"
#include "platform/xr/XRDevice.h"
#include "platform/xr/XRHostViews.h"

namespace sg {

class Input;

enum class XREye { Left, Right };

class XR {
public:
    using DeviceFactory = std::function<std::unique_ptr<XRDevice>()>;

    explicit XR(std::string_view viewerProfile = {});  // empty: the default profile
    ~XR();
    XR(const XR&) = delete;
    XR& operator=(const XR&) = delete;

    static XR& Get();
    static void Install(XR* xr);  // nullptr uninstalls

    // ---- Devices -------------------------------------------------------------------------------
    void RegisterDevice(std::string name, DeviceFactory make);  // "cardboard" comes registered
    // Loads the named device ("" or "none" unloads). An unknown name is a warning and changes
    // nothing. Returns whether the named device is now loaded.
    bool LoadDevice(std::string_view name);
    const std::string& loadedDeviceName() const { return deviceName_; }  // "" when none
    XRDevice* device() const { return device_.get(); }
    bool isDevicePresent() const { return bool(device_); }

    // Stereo, head-tracked rendering. Needs a loaded device; without one it stays off.
    void SetEnabled(bool on);
    bool enabled() const { return enabled_ && device_; }

    // ---- Per frame -----------------------------------------------------------------------------
    // The engine's call, right after input polling: the motion sensors (SDL's device axes, see
    // XR.cpp), the mouse or a gamepad's right stick, and a head pose given directly (an input
    // script's `head`).
    void Update(const Input& input, float unscaledDeltaTime);
    void Update(const XRFrameInput& input);  // already in head axes

    // ---- Tracking ------------------------------------------------------------------------------
    void GetNodeStates(std::vector<XRNodeState>& out) const;  // clears `out` first
    void GetDevicesWithCharacteristics(uint32_t characteristics, std::vector<XRInputDevice>& out) const;
    void Recenter();  // the global recentre, for devices without an input subsystem; yaw only
    TrackingSpaceType trackingSpaceType() const;

    Quat headRotation() const;  // tracking space; identity with no device
    // A pose set directly (input scripts, tests), in degrees: Euler(pitch, yaw, roll).
    void SetSimulatedPose(float yaw, float pitch, float roll);
    // Turn the head to look along `worldDir`, level. `trackingSpace` is the world rotation of
    // the tracking space (the parent of the tracked camera).
    void FaceDirection(const Vec3& worldDir, const Quat& trackingSpace = Quat(1, 0, 0, 0));
    void SetMouseDegreesPerPixel(float degrees);

    // ---- Stereo --------------------------------------------------------------------------------
    const ViewerProfile& viewerProfile() const { return profile_; }
    bool SetViewerProfile(std::string_view name);  // unknown: warning, profile kept
    float interPupillaryDistance() const { return ipd_; }
    void SetInterPupillaryDistance(float metres) { ipd_ = metres; }
    // Where an eye sits in head space: half the eye separation to each side.
    Vec3 EyeOffset(XREye eye) const;

    // The host runtime's views for this frame (a browser's WebXR session); count 0 while none.
    void SetHostViews(const XRHostViews& views) { hostViews_ = views; }
    const XRHostViews& hostViews() const { return hostViews_; }

    // ---- Statistics ----------------------------------------------------------------------------
    void SetGPUTimeLastFrame(float seconds) { gpuTime_ = seconds, gpuTimeValid_ = true; }
    void ClearGPUTime() { gpuTimeValid_ = false; }  // the renderer cannot measure it
    bool TryGetGPUTimeLastFrame(float& seconds) const;

private:
    Vec2 StickAsMouse(const Input& input, float unscaledDeltaTime) const;  // the mouse pixels it stands for
    std::vector<std::pair<std::string, DeviceFactory>> factories_;
    std::unique_ptr<XRDevice> device_;
    std::string deviceName_;
    ViewerProfile profile_;
    float ipd_;
    float mouseDegreesPerPixel_ = 0.15f;
    float gpuTime_ = 0.0f;
    bool gpuTimeValid_ = false;
    bool enabled_ = false;
    bool warnedNoDevice_ = false;
    bool scriptedPoseSeen_ = false;
    Vec3 scriptedPose_{0.0f};
    XRHostViews hostViews_;
};

}  // namespace sg
