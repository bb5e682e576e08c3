#pragma once
// Carries a moon round its planet on a pivot and spins it, in degrees per second of frame
// time (not the viewer's time scale). The moon body is a child of the pivot this sits on.

#include "platform/core/Component.h"

namespace sg {

class Moon : public Component {
public:
    Transform* moonTransform = nullptr;  // scene data; needed when a speed is non-zero
    float orbitSpeed = 0.0f;             // turn of the pivot about its own y
    float rotationSpeed = 0.0f;          // spin of the moon about its own y

    void OnCreate() override;
    void OnFrame() override;

private:
    Transform* thisTransform = nullptr;
};

}  // namespace sg
