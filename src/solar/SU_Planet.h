#pragma once
// Spins a body at a constant rate about its own axes. Switched off for good at creation when
// there is no spin.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class SU_Planet : public Component {
public:
    Vec3 planetRotation{0.0f};  // scene data: degrees per second about own x, y, z

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Transform* _cacheTransform = nullptr;
};

}  // namespace sg
