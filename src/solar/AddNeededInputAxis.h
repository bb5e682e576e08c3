#pragma once
// Names the two input axes the viewer reads beyond the standard ones; the input bindings must
// define both. No behaviour at run time.

#include "platform/core/Component.h"

namespace sg {

class AddNeededInputAxis : public Component {
public:
    static constexpr const char* CamUpDownAxisName = "Camera UpDown";
    static constexpr const char* CamRotateAxisName = "Camera Rotate";
};

}  // namespace sg
