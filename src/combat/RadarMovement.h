#pragma once
// The radar body: turns after the head's yaw, a little each physics step (never its pitch or
// roll), and spins its two decorative parts about the vertical.

#include "platform/core/Component.h"

namespace sg {

class Transform;

class RadarMovement : public Component {
public:
    Transform* mainCamera = nullptr;
    Transform* top = nullptr;
    Transform* bottom = nullptr;
    float spdTop = 0.0f;  // degrees per second
    float spdBottom = 0.0f;

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    Transform* thisTransform = nullptr;
};

}  // namespace sg
