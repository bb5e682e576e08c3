#pragma once
// Turns a backdrop body about its own axis at a steady rate, for the menus' slow planet.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class BackdropSpin : public Component {
public:
    float degreesPerSecond = 4.0f;  // scene data
    Vec3 axis{0.0f, 1.0f, 0.0f};

    void OnFrame() override;
};

}  // namespace sg
