#pragma once
// Rings the button the player is about to press: the one under the pointer, else the one the
// keys or gamepad have selected. Without it, keyboard and gamepad players cannot see where
// they are in a menu.

#include "platform/core/Component.h"

namespace sg {

class Button;
class SceneObject;

class ButtonFocusFrame : public Component {
public:
    Button* button = nullptr;      // scene data
    SceneObject* frame = nullptr;  // scene data: shown while focused

    void OnEnable() override;
    void OnLateFrame() override;
};

}  // namespace sg
