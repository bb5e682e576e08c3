#include "input/TouchLook.h"

#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace sg {

void TouchLook::OnCreate() { thisTransform = &transform(); }

void TouchLook::OnStart() {
    SetEnabled(GameGlobal::gameMode == Enums::GameMode::normal);
    const Vec3 angles = thisTransform->localEulerAngles();
    // Euler angles come back in 0…360: a start a little above the horizon reads as 350, which
    // the ±90 clamp of the first drag would turn into looking straight down. Seen as −10 instead.
    pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
    yaw = angles.y;
}

void TouchLook::Recentre() {
    pitch = yaw = gathered = 0.0f;
    thisTransform->SetLocalEulerAngles(Vec3(0.0f));
}

void TouchLook::OnFrame() {
    const Input& input = Input::Get();
    if (input.touchCount() == 0) {
        gathered = 0.0f;  // a new drag starts its step afresh
        return;
    }
    const float half = 0.5f * float(Application::Get().screenWidth()), dt = Time::deltaTime();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.phase != TouchPhase::Moved || !(t.position.x > half)) continue;
        pitch = MathUtil::Clamp(pitch + dt * (t.deltaPosition.y * rotateSpeed * float(invertPitch)), -90.0f,
                                90.0f);
        const float turn = dt * (t.deltaPosition.x * rotateSpeed * float(invertYaw));
        if (PlayerOptions::On(PlayerOptions::Option::snapTurn)) {
            gathered += turn;
            for (; gathered >= kSnapStep; gathered -= kSnapStep) yaw += kSnapStep;
            for (; gathered <= -kSnapStep; gathered += kSnapStep) yaw -= kSnapStep;
        } else {
            yaw += turn;
        }
        thisTransform->SetLocalEulerAngles(Vec3(pitch, yaw, 0.0f));
    }
}

}  // namespace sg
