/*
 * Records the widget's built position and size once, then computes every layout from those, so
 * repeated option changes never add up. Apply runs on enabling and whenever the options' revision
 * moves on.
 */
#include "game/GrowWithText.h"

#include "game/PlayerOptions.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace sg {

void GrowWithText::OnCreate() {
    rect_ = sceneObject().GetComponent<RectTransform>();
    if (!rect_) return;
    offset_ = rect_->anchoredPosition();
    size_ = rect_->sizeDelta();
}

void GrowWithText::OnFrame() {
    if (seen_ != PlayerOptions::revision()) Apply();
}

void GrowWithText::Apply() {
    seen_ = PlayerOptions::revision();
    if (!rect_) return;
    // 0 at 100 %, 1 at 125 %, 2 at 150 %.
    const float step =
        MathUtil::Clamp((PlayerOptions::Fraction(PlayerOptions::Option::textSize) - 1.0f) * 4.0f, 0.0f, 2.0f);
    Change c;
    // Two straight segments meet at 125 %. A text size of 110 % gives step 0.4, so 0.4 of the
    // first change; 137.5 % gives 1.5, halfway between the two changes.
    if (step <= 1.0f) {
        c.offset = at125.offset * step;
        c.size = at125.size * step;
    } else {
        c.offset = at125.offset + (at150.offset - at125.offset) * (step - 1.0f);
        c.size = at125.size + (at150.size - at125.size) * (step - 1.0f);
    }
    rect_->SetAnchoredPosition(offset_ + c.offset);
    rect_->SetSizeDelta(size_ + c.size);
}

}  // namespace sg
