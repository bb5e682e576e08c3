#pragma once
// The input side of a loaded XR device: it knows where the tracking origin sits and can
// recentre the tracking space.

#include <cstdint>
#include <functional>

namespace sg {

enum TrackingOriginModeFlags : uint32_t {
    kTrackingOriginUnknown = 0,
    kTrackingOriginDevice = 1,  // origin at the device's start pose (seated, phone viewers)
    kTrackingOriginFloor = 2,   // origin on the floor (room scale)
    kTrackingOriginReference = 4,
    kTrackingOriginUnbounded = 8,
};

class XRInputSubsystem {
public:
    // `recenter` does the work and tells whether it could; empty means recentring is unsupported.
    explicit XRInputSubsystem(std::function<bool()> recenter = {},
                              uint32_t originMode = kTrackingOriginDevice);

    bool TryRecenter();
    uint32_t GetTrackingOriginMode() const { return originMode_; }
    void SetTrackingOriginMode(uint32_t flags) { originMode_ = flags; }

private:
    std::function<bool()> recenter_;
    uint32_t originMode_;
};

}  // namespace sg
