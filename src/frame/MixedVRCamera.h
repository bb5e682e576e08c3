#pragma once
// Makes a scene camera work in both display modes. In VR mode it stands aside: the XR layer
// tracks the head and draws in stereo. In normal mode it switches XR rendering off, gives the
// camera a plain field of view and the screen's aspect, recentres, and then turns the camera
// with the phone's own orientation each frame, so the phone is a window into the scene.

#include "platform/core/Component.h"

namespace sg {

class Camera;
class Transform;

class MixedVRCamera : public Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Sequence LoadVRMode(bool vrMode);

    Transform* thisTransform = nullptr;
    float fieldOfView = 60.0f;  // vertical, degrees, in normal mode
    Camera* vrCamera = nullptr;
};

}  // namespace sg
