/*
 * Polls hover and selection late in each frame instead of listening for focus events.
 */
#include "menus/ButtonFocusFrame.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"

namespace sg {

// Starts hidden; the next late frame shows it if the button has focus.
void ButtonFocusFrame::OnEnable() { frame->SetActive(false); }

void ButtonFocusFrame::OnLateFrame() {
    const EventSystem& events = EventSystem::Get();
    const Button* hovered = events.hovered();
    const bool focused = hovered ? hovered == button : events.selected() == button;
    // Switches the object only on a change.
    if (frame->activeSelf() != focused) frame->SetActive(focused);
}

}  // namespace sg
