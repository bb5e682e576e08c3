/*
 * Keeps a widget's colour, counting real changes only, and finds the button tint and canvas that
 * apply to it.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace sg {

void Graphic::SetColor(const Vec4& c) {
    if (c == color_) return;
    color_ = c;
    MarkChanged();
}

void Graphic::SetAlpha(float a) { SetColor(Vec4(color_.r, color_.g, color_.b, a)); }

// Multiplies channel by channel, alpha included: alpha 0.8 under a tint alpha of 0.5 draws at 0.4.
Vec4 Graphic::drawColor() const {
    const Button* b = GetComponent<Button>();
    return b ? color_ * b->tintColor() : color_;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

}  // namespace sg
