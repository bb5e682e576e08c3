/*
 * Works out a button's look on demand instead of storing it: state() asks the EventSystem at each
 * call, and tintColor() maps the answer to one of the button's colours.
 */
#include "platform/ui/Button.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sg {

ButtonState Button::state() const {
    if (!interactable_) return ButtonState::Disabled;
    const EventSystem& es = EventSystem::Get();
    // The first match wins: a button pressed, hovered and selected at once shows as Pressed, then
    // as Highlighted once released under the mouse.
    if (es.IsPressed(*this)) return ButtonState::Pressed;
    if (es.hovered() == this) return ButtonState::Highlighted;
    if (es.selected() == this) return ButtonState::Selected;
    return ButtonState::Normal;
}

Vec4 Button::tintColor() const {
    switch (state()) {
        case ButtonState::Normal:
            return colors_.normal;
        case ButtonState::Highlighted:
            return colors_.highlighted;
        case ButtonState::Pressed:
            return colors_.pressed;
        case ButtonState::Selected:
            return colors_.selected;
        case ButtonState::Disabled:
            return colors_.disabled;
    }
    return colors_.normal;
}

RectTransform* Button::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace sg
