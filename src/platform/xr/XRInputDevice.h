#pragma once
// An input device that a loaded XR device exposes (a headset, a controller), as a small value
// that the XR layer copies into the caller's list.

#include <cstdint>
#include <optional>
#include <string>

namespace sg {

class XRInputSubsystem;

enum XRInputDeviceCharacteristics : uint32_t {
    kXRDeviceNone = 0,
    kXRDeviceHeadMounted = 1u << 0,
    kXRDeviceCamera = 1u << 1,
    kXRDeviceHeldInHand = 1u << 2,
    kXRDeviceHandTracking = 1u << 3,
    kXRDeviceEyeTracking = 1u << 4,
    kXRDeviceTrackedDevice = 1u << 5,
    kXRDeviceController = 1u << 6,
};

struct XRInputDevice {
    std::string name;
    uint32_t characteristics = kXRDeviceNone;
    XRInputSubsystem* subsystem = nullptr;  // owned by the device that exposes it; may be none
    std::optional<bool> userPresence;       // the headset's proximity feature, where it has one

    bool HasCharacteristics(uint32_t wanted) const { return (characteristics & wanted) == wanted; }
    bool TryGetUserPresence(bool& out) const {
        if (!userPresence) return false;
        out = *userPresence;
        return true;
    }
};

}  // namespace sg
