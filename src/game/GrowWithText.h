#pragma once
// Sits on a widget and moves and resizes it with the player's text size, so a layout makes room
// for the text that grows in it: at 125 % and 150 % its anchored position and size are the ones
// it was built with plus the change given for that size, at 100 % exactly the built ones (sizes
// between are blended). Added once the widget is laid out; it follows the option while shown,
// and a page shown again comes back at the size chosen meanwhile.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class RectTransform;

class GrowWithText : public Component {
public:
    struct Change {
        Vec2 offset{0.0f}, size{0.0f};  // canvas units
    };
    Change at125, at150;  // scene data

    void OnCreate() override;
    void OnEnable() override { Apply(); }
    void OnFrame() override;

private:
    void Apply();

    RectTransform* rect_ = nullptr;
    Vec2 offset_{0.0f}, size_{0.0f};  // as built
    unsigned seen_ = 0;
};

}  // namespace sg
