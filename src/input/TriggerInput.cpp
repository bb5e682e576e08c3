#include "input/TriggerInput.h"

#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/magnet/MagnetDetector.h"

namespace sg {

void TriggerInput::OnInput() {
    fire1Down_ = Input::Get().GetButtonDown("Fire1");
    // The detector learns from every frame's reading, taken or not; its click becomes this
    // frame's edge and is cleared there, so no later step can see it a second time.
    magnetClick_ = MagnetDetector::CheckClick();
    if (magnetClick_) MagnetDetector::ResetClick();

    const Input& in = Input::Get();
    const bool touching = in.touchCount() > 0;
    held_ = in.GetButton("Fire1") || touching;
    recentre_ = in.GetButtonDown("Recenter");
    const bool longPressRecentres =
        GameGlobal::gameMode == Enums::GameMode::vr && !PlayerOptions::On(PlayerOptions::Option::holdStill);
    if (!touching || !longPressRecentres) {
        pressed_ = 0.0f;
        pressTaken_ = false;
        return;
    }
    pressed_ += Time::unscaledDeltaTime();
    if (!pressTaken_ && pressed_ >= kLongPress) {
        recentre_ = true;
        pressTaken_ = true;
    }
}

bool TriggerInput::TakeMagnetClick() {
    if (!magnetClick_) return false;
    magnetClick_ = false;
    return true;
}

}  // namespace sg
