#pragma once
// A horizontal bar showing a value between min and max: the background fills the rectangle,
// the fill (color()) covers the left fraction normalizedValue().

#include "platform/ui/Graphic.h"

namespace sg {

class Slider : public Graphic {
public:
    Slider() : Graphic(GraphicKind::Slider) { raycastTarget_ = false; }

    float value() const { return value_; }
    void SetValue(float v);  // clamped to min…max
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);  // the value is clamped again
    float normalizedValue() const;        // 0…1
    const Vec4& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Vec4& c);

private:
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    Vec4 background_{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace sg
