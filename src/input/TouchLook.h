#pragma once
// Touch look of normal mode: a finger dragged on the right half of the screen turns the object
// this sits on, up and down (pitch, kept within ±90 degrees) and round (yaw, unbounded). In VR
// mode the head turns the view and this switches itself off. With the player's snap turn on, the
// round turn goes in steps of kSnapStep, one each time the drag has gathered that much.

#include "platform/core/Component.h"

namespace sg {

class Transform;

class TouchLook : public Component {
public:
    float rotateSpeed = 5.0f;                  // scene data
    static constexpr float kSnapStep = 30.0f;  // degrees

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Recentre();  // level and forward again

    float pitchDegrees() const { return pitch; }  // for tests
    float yawDegrees() const { return yaw; }

private:
    Transform* thisTransform = nullptr;
    float pitch = 0.0f;
    float yaw = 0.0f;
    int invertPitch = -1;  // dragging up looks up
    int invertYaw = 1;
    float gathered = 0.0f;  // of a snap step, while the finger drags
};

}  // namespace sg
