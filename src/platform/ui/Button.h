#pragma once
// A clickable widget: its RectTransform is the hit area (an Image on the same object gives it
// a look and is tinted by the button's state). Clicks arrive through the EventSystem only.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class RectTransform;

enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };

class Button : public Component {
public:
    struct Colors {
        Vec4 normal{1.0f};
        Vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        Vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Vec4 selected{0.96f, 0.96f, 0.96f, 1.0f};
        Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    void SetOnClick(std::function<void()> action) { onClick_ = std::move(action); }
    const std::function<void()>& onClick() const { return onClick_; }

    ButtonState state() const;  // as the event system sees it now
    Vec4 tintColor() const;     // colours[state]
    const Colors& colors() const { return colors_; }
    void SetColors(const Colors& c) { colors_ = c; }
    RectTransform* rectTransform() const;

private:
    std::function<void()> onClick_;
    Colors colors_;
    bool interactable_ = true;
};

}  // namespace sg
