#pragma once
// Small queries and commands over the XR layer: is XR on, is a headset there and worn, where
// the tracked nodes are, recentring, the device's name, the kind of play space, GPU time.

#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/xr/XRNodeState.h"

namespace sg {

class XRSupportUtil {
public:
    XRSupportUtil() = delete;

    static bool IsXREnabled();
    static bool IsXRDevicePresent();
    static bool IsUserPresent(bool defaultPresence);

    static Vec3 GetXRNodeCenterEyeLocalPosition();
    static Quat GetXRNodeCenterEyeLocalRotation();
    static Vec3 GetXRNodeHeadLocalPosition();
    static Quat GetXRNodeHeadLocalRotation();
    static Vec3 GetXRNodeLocalPosition(int node);
    static Quat GetXRNodeLocalRotation(int node);

    static void Recenter();
    static std::string GetLoadedDeviceName();
    static bool IsRoomScale();
    static bool IsLargePlayspace();
    static float GetGPUTime();  // seconds; 0 when not available

private:
    // Filled on each pose query; kept so the per-frame queries allocate nothing.
    static inline std::vector<XRNodeState> nodeStates;
    static inline bool outputPresenceWarning = false;
};

}  // namespace sg
