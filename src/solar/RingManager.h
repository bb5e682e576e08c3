#pragma once
// Turns a planet's ring (the child "Ring") about the planet's axis so that its forward axis
// points away from the Sun at the origin, and tells the ring's shader through "_Light".x how
// edge-on the sunlight falls: 2 with the Sun in the ring plane, 0 with it straight above.

#include "platform/core/Component.h"

namespace sg {

class Material;

class RingManager : public Component {
public:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    Material* _ringMaterial = nullptr;  // the ring's own instance
    Transform* _ring = nullptr;
};

}  // namespace sg
