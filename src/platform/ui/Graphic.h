#pragma once
// Base of the widgets that draw something in their RectTransform: Image, Text, Slider.
// The renderer reads the state here; logic sets it. `version` moves on every visible change,
// so a renderer can keep a cached layout until it does.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class Canvas;
class RectTransform;

// What the UI painter draws for a widget: it reads the kind, not the C++ type, so painting a
// canvas costs no type tests. A widget of its own kind paints as a plain fill.
enum class GraphicKind : uint8_t { Fill, Image, Text, Slider };

class Graphic : public Component {
public:
    GraphicKind kind() const { return kind_; }
    const Vec4& color() const { return color_; }  // RGBA 0…1
    void SetColor(const Vec4& c);
    void SetAlpha(float a);  // what fades use
    // Colour to draw with: color() tinted by a Button on the same object.
    Vec4 drawColor() const;
    // Takes pointer hits (and so blocks what lies below it).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;  // on the same object
    Canvas* canvas() const;                // nearest canvas above
    uint32_t version() const { return version_; }

protected:
    explicit Graphic(GraphicKind kind = GraphicKind::Fill) : kind_(kind) {}
    void MarkChanged() { ++version_; }
    bool raycastTarget_ = true;

private:
    GraphicKind kind_;
    Vec4 color_{1.0f};
    uint32_t version_ = 0;
};

}  // namespace sg
