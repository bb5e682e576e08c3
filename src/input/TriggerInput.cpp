#include "input/TriggerInput.h"

#include "platform/input/Input.h"
#include "platform/magnet/MagnetDetector.h"

namespace sg {

void TriggerInput::OnInput() {
    fire1Down_ = Input::Get().GetButtonDown("Fire1");
    // The detector learns from every frame's reading, taken or not; its click becomes this
    // frame's edge and is cleared there, so no later step can see it a second time.
    magnetClick_ = MagnetDetector::CheckClick();
    if (magnetClick_) MagnetDetector::ResetClick();
}

bool TriggerInput::TakeMagnetClick() {
    if (!magnetClick_) return false;
    magnetClick_ = false;
    return true;
}

}  // namespace sg
