/*
 * Compares the options' revision with the last one applied, so the canvas is touched only at start
 * and after an option changes.
 */
#include "game/CanvasTextSize.h"

#include "game/PlayerOptions.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace sg {

void CanvasTextSize::OnCreate() { canvas = sceneObject().GetComponent<Canvas>(); }

void CanvasTextSize::OnFrame() {
    if (seen != PlayerOptions::revision()) Apply();
}

void CanvasTextSize::Apply() {
    seen = PlayerOptions::revision();
    if (canvas) canvas->SetTextScale(PlayerOptions::Fraction(PlayerOptions::Option::textSize));
}

}  // namespace sg
