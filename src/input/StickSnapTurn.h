#pragma once
// Snap turn by the gamepad's stick in VR mode: with the player's snap turn on, a push of the
// stick to the side past kPush turns the view round by 30 degrees, once; the stick must come
// back near the middle before it turns again. The stick then no longer slides the craft
// sideways (Player asks turnsWithStick). Sits on the object between the rig and the head.

#include "platform/core/Component.h"

namespace sg {

class Transform;

class StickSnapTurn : public Component {
public:
    static constexpr float kStep = 30.0f;  // degrees
    static constexpr float kPush = 0.7f;   // of the stick's travel
    static constexpr float kRelease = 0.3f;

    // The player's option is on and the gamepad flies the craft in VR.
    static bool turnsWithStick();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Transform* thisTransform = nullptr;
    bool armed = true;
};

}  // namespace sg
