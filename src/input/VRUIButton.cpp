/*
 * Clears the gaze pointer's shoot flag, then raises it again if one of the current touches lies in
 * the zone, so nothing carries over from the frame before.
 */
#include "input/VRUIButton.h"

#include "combat/GazeReticlePointer.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"

namespace sg {

bool VRUIButton::InShootZone(Vec2 position, float screenWidth, float screenHeight) {
    // On a 1000 by 800 screen x must exceed 500 and y stay below about 280.
    return position.x > 0.5f * screenWidth && position.y < 0.35f * screenHeight;
}

void VRUIButton::OnInput() {
    if (!gazeReticlePointer) return;
    gazeReticlePointer->isShootButton = false;
    const Input& input = Input::Get();
    const Application& app = Application::Get();
    const float w = float(app.screenWidth()), h = float(app.screenHeight());
    for (int i = 0; i < input.touchCount(); ++i)
        if (InShootZone(input.GetTouch(i).position, w, h)) gazeReticlePointer->isShootButton = true;
}

}  // namespace sg
