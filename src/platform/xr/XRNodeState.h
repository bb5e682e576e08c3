#pragma once
// One tracked node as the XR layer reports it: which node, and a position and a rotation
// reading, each of which a tracker may or may not deliver this frame.

#include <optional>

#include "platform/core/MathUtil.h"

namespace sg {

// Node kinds by their stable integer values; game code passes these as ints.
enum class XRNode : int { LeftEye = 0, RightEye = 1, CenterEye = 2, Head = 3 };

struct XRNodeState {
    int nodeType = 0;
    std::optional<Vec3> position;  // local to the tracking space
    std::optional<Quat> rotation;

    bool TryGetPosition(Vec3& out) const {
        if (!position) return false;
        out = *position;
        return true;
    }
    bool TryGetRotation(Quat& out) const {
        if (!rotation) return false;
        out = *rotation;
        return true;
    }
};

}  // namespace sg
