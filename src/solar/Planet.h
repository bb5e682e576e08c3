#pragma once
// The root of a tour body (tag "Planet"). It shows the body and its name label only while the
// body lies within 70° of the camera's view, spins the shown body, tilts its axis, and tells
// which body this is: the gaze pointer reads planetType to play its narration.

#include "game/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class Camera;
class SceneObject;

class Planet : public Component {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    Enums::Planet planetType = Enums::Planet::earth;
    SceneObject* planet = nullptr;  // the child that shows the body (mesh)
    SceneObject* text = nullptr;    // the name label
    Camera* mainCamera = nullptr;
    Vec3 rotation{0.0f};     // spin of `planet`, degrees per second about its own x, y, z
    float axialTilt = 0.0f;  // degrees about the shown body's own z

    void OnCreate() override;
    void OnFrame() override;

private:
    Transform* thisTransform = nullptr;
    Transform* planetTransform = nullptr;
    Transform* mainCameraTransform = nullptr;
    float fieldOfViewAngle = 110.0f;
};

}  // namespace sg
