#pragma once
// Puts the keyboard and gamepad selection on a panel's first button when the panel shows, and
// gives it back when the panel hides, so arrows and Enter work on whatever is in front.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sg {

class Button;

class SelectOnEnable : public Component {
public:
    Button* firstSelected = nullptr;  // scene data

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Button> previous;
};

}  // namespace sg
