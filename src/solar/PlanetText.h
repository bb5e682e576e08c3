#pragma once
// Keeps a body's name label facing the camera: it looks away from the camera along the line
// of sight, so its text reads from the camera, and stays upright in the camera's view
// whatever the camera's roll.

#include "platform/core/Component.h"

namespace sg {

class Camera;

class PlanetText : public Component {
public:
    Camera* mainCamera = nullptr;  // scene data

    void OnCreate() override;
    void OnFrame() override;

private:
    Transform* thisTransform = nullptr;
    Transform* mainCameraTransform = nullptr;
};

}  // namespace sg
