/*
 * Keeps a slider's value within its range and calls MarkChanged on updates.
 */
#include "platform/ui/Slider.h"

namespace sg {

void Slider::SetValue(float v) {
    v = MathUtil::Clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    MarkChanged();
}

void Slider::SetRange(float min, float max) {
    // A reversed range collapses to min, where normalizedValue() gives 0 rather than dividing by
    // zero.
    if (max < min) max = min;
    min_ = min;
    max_ = max;
    value_ = MathUtil::Clamp(value_, min_, max_);
    MarkChanged();
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetBackgroundColor(const Vec4& c) {
    background_ = c;
    MarkChanged();
}

}  // namespace sg
