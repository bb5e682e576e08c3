#include "menus/SelectOnEnable.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace sg {

void SelectOnEnable::OnEnable() {
    EventSystem& events = EventSystem::Get();
    previous = events.selected();
    events.SetSelected(firstSelected);
}

void SelectOnEnable::OnDisable() {
    EventSystem& events = EventSystem::Get();
    Button* back = previous.get();
    // Only if the selection is still ours: a panel shown on top may have taken it since.
    const Button* current = events.selected();
    if (current && current != firstSelected) return;
    events.SetSelected(back && back->isActiveAndEnabled() ? back : nullptr);
}

}  // namespace sg
