#pragma once
// One finger on the screen, as Input reports it for the current frame.

#include "platform/core/MathUtil.h"

namespace sg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // pixels, origin bottom-left, y up
    Vec2 deltaPosition{0.0f};  // movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;  // the left mouse button standing in for a finger
};

}  // namespace sg
