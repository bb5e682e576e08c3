#pragma once
// Keeps the game-over card where the eyes are: the HUD places the panel's point ahead of the
// head at a fixed height and turns it by yaw only, so a head looking down or up would find the
// card above or below its view. Each time the panel is placed anew, its card is moved within
// the panel's own plane to where the gaze meets that plane; the panel's place, turn and buttons
// stay as the HUD set them.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class RectTransform;

class GameOverCard : public Component {
public:
    Transform* head = nullptr;  // scene data: the camera the card is read from
    float maxDrop = 1.5f;       // metres the card may move from the panel's point, either way

    void OnCreate() override;
    void OnLateFrame() override;

private:
    RectTransform* rect_ = nullptr;
    Vec3 placedAt_{0.0f};
    Quat placedTurn_{0, 0, 0, 0};  // none yet: the first frame places the card
};

}  // namespace sg
