#include "platform/xr/XR.h"

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/xr/CardboardDevice.h"

namespace sg {

namespace {
XR* gInstalled = nullptr;

// Input carries the sensors in SDL's device axes: right-handed, +x right, +y up, +z out of
// the screen toward the user, rates counter-clockwise positive. The head looks into the
// screen, so its forward is -z; flipping that axis flips the sense of the x and y rates.
Vec3 GyroToHeadAxes(const Vec3& w) { return Vec3(-w.x, -w.y, w.z); }
// Only z flips for a force: a phone lying face up reads (0, 0, 1), which becomes (0, 0, -1), up
// being behind a head that looks down.
Vec3 AccelToHeadAxes(const Vec3& a) { return Vec3(a.x, a.y, -a.z); }
}  // namespace

// Registers the cardboard factory but loads no device; that takes a LoadDevice call. An unknown
// profile name leaves the default in place.
XR::XR(std::string_view viewerProfile)
    : profile_(ViewerProfile::Default()), ipd_(profile_.interLensDistance) {
    RegisterDevice(CardboardDevice::kName, [] { return std::make_unique<CardboardDevice>(); });
    if (!viewerProfile.empty()) SetViewerProfile(viewerProfile);
}

// Clears the global only if it points here, so destroying another instance does not uninstall the
// current one.
XR::~XR() {
    if (gInstalled == this) gInstalled = nullptr;
}

XR& XR::Get() {
    if (gInstalled) return *gInstalled;
    static XR fallback;
    return fallback;
}

void XR::Install(XR* xr) { gInstalled = xr; }

// A name registered again gets the new factory; a device already loaded is left as it is.
void XR::RegisterDevice(std::string name, DeviceFactory make) {
    for (auto& f : factories_)
        if (f.first == name) {
            f.second = std::move(make);
            return;
        }
    factories_.emplace_back(std::move(name), std::move(make));
}

bool XR::LoadDevice(std::string_view name) {
    if (name.empty() || name == "none") {
        device_.reset();
        deviceName_.clear();
        return true;
    }
    // Asking for the loaded device again keeps it, and with it the head pose and recentring.
    if (name == deviceName_) return true;
    for (const auto& f : factories_) {
        if (f.first != name) continue;
        device_ = f.second();
        deviceName_ = f.first;
        // A new device starts with its own mouse scale, so the one stored here is handed on.
        device_->SetMouseDegreesPerPixel(mouseDegreesPerPixel_);
        return true;
    }
    std::string known;
    for (const auto& f : factories_) known += (known.empty() ? "" : ", ") + f.first;
    Log::Warning("XR device \"%.*s\" is not available (known: %s); no device loaded", int(name.size()),
                 name.data(), known.c_str());
    return false;
}

// The switch is stored even with no device.
void XR::SetEnabled(bool on) {
    if (on && !device_ && !warnedNoDevice_) {
        Log::Warning("no XR device loaded; stereo rendering stays off");
        warnedNoDevice_ = true;
    }
    enabled_ = on;
}

void XR::Update(const Input& input, float unscaledDeltaTime) {
    // A pose given directly holds until another is given, so it is applied when it changes;
    // sensors and the mouse move the head on from there.
    if (input.hasHeadPose() && (!scriptedPoseSeen_ || input.headPose() != scriptedPose_)) {
        scriptedPose_ = input.headPose();
        scriptedPoseSeen_ = true;
        SetSimulatedPose(scriptedPose_.x, scriptedPose_.y, scriptedPose_.z);
    }
    XRFrameInput frame;
    frame.dt = unscaledDeltaTime;
    frame.hasGyro = input.hasGyro();
    frame.gyro = GyroToHeadAxes(input.gyro());
    frame.accel = input.hasAccelerometer() ? AccelToHeadAxes(input.acceleration()) : Vec3(0.0f);
    frame.mouseDelta = input.mouseDelta() + StickAsMouse(input, unscaledDeltaTime);
    Update(frame);
}

Vec2 XR::StickAsMouse(const Input& input, float unscaledDeltaTime) const {
    // A gamepad's right stick turns the head as the mouse does, for a desktop in a viewer:
    // 120° a second at full deflection, nothing inside a small dead zone round the centre.
    constexpr float kDegreesPerSecond = 120.0f, kDeadZone = 0.2f;
    const Vec2 stick(input.GetGamepadAxis(GamepadAxis::RightX), -input.GetGamepadAxis(GamepadAxis::RightY));
    if (glm::length(stick) <= kDeadZone || !(mouseDegreesPerPixel_ > 0.0f)) return Vec2(0.0f);
    return stick * (kDegreesPerSecond * unscaledDeltaTime / mouseDegreesPerPixel_);
}

// The device is updated with stereo off too, so sensors keep tracking; the flag lets it ignore the
// mouse then.
void XR::Update(const XRFrameInput& input) {
    if (device_) device_->Update(input, enabled());
}

void XR::GetNodeStates(std::vector<XRNodeState>& out) const {
    out.clear();
    if (device_) device_->AppendNodeStates(out);
}

void XR::GetDevicesWithCharacteristics(uint32_t characteristics, std::vector<XRInputDevice>& out) const {
    out.clear();
    if (!device_) return;
    device_->AppendInputDevices(out);
    size_t kept = 0;
    for (auto& d : out)
        if (d.HasCharacteristics(characteristics)) out[kept++] = std::move(d);
    out.resize(kept);
}

void XR::Recenter() {
    if (device_) device_->Recenter();
}

TrackingSpaceType XR::trackingSpaceType() const {
    return device_ ? device_->trackingSpaceType() : TrackingSpaceType::Stationary;
}

Quat XR::headRotation() const { return device_ ? device_->headRotation() : MathUtil::Identity(); }

// Takes yaw first, whereas Euler takes pitch first.
void XR::SetSimulatedPose(float yaw, float pitch, float roll) {
    if (device_) device_->SetHeadRotation(MathUtil::Euler(pitch, yaw, roll));
}

// The head pose is relative to the tracking space, so the direction is brought into it first. With
// that space turned 90 degrees to face +x, a world direction of +x becomes +z, straight ahead. A
// near-zero direction is ignored, as it points nowhere.
void XR::FaceDirection(const Vec3& worldDir, const Quat& trackingSpace) {
    if (!device_ || glm::length(worldDir) < 1e-6f) return;
    device_->SetHeadRotation(MathUtil::LookRotation(glm::inverse(trackingSpace) * worldDir));
}

void XR::SetMouseDegreesPerPixel(float degrees) {
    mouseDegreesPerPixel_ = degrees;
    if (device_) device_->SetMouseDegreesPerPixel(degrees);
}

// Success also resets the eye separation to the profile's lens spacing, for instance 0.060 for
// cardboard-v1; an unknown name changes nothing.
bool XR::SetViewerProfile(std::string_view name) {
    const ViewerProfile* p = ViewerProfile::Find(name);
    if (!p) {
        Log::Warning("unknown viewer profile \"%.*s\"; keeping \"%s\"", int(name.size()), name.data(),
                     profile_.name.c_str());
        return false;
    }
    profile_ = *p;
    ipd_ = profile_.interLensDistance;
    return true;
}

// Half the separation to each side: 0.064 puts the eyes at -0.032 and +0.032 on x.
Vec3 XR::EyeOffset(XREye eye) const {
    return Vec3(eye == XREye::Left ? -0.5f * ipd_ : 0.5f * ipd_, 0.0f, 0.0f);
}

// Leaves `seconds` untouched when there is no valid measurement.
bool XR::TryGetGPUTimeLastFrame(float& seconds) const {
    if (!gpuTimeValid_) return false;
    seconds = gpuTime_;
    return true;
}

}  // namespace sg
