#pragma once
// The scene's "Main Camera", tagged "MainCamera", set up the way every scene's is: only what
// differs from the camera's defaults is named.
//
//   Camera& camera = AddMainCamera(scene, {.background = Vec4(0, 0, 0, 1), .tracked = true});

#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"

namespace sg {

class Scene;
class Transform;

struct MainCameraDesc {
    Vec3 position{0.0f};
    CameraClear clear = CameraClear::SolidColor;
    Vec4 background{0.0f, 0.0f, 0.0f, 1.0f};  // for SolidColor
    float farClipPlane = 0.0f;                // 0: the camera's own
    bool tracked = false;                     // follows the head while XR is on
    Transform* parent = nullptr;              // a rig to ride on
};

Camera& AddMainCamera(Scene& scene, const MainCameraDesc& desc);

}  // namespace sg
