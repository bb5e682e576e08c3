#pragma once
// The binding table behind the named axes and buttons. Gamepad buttons and axes follow SDL's
// SDL_GameControllerButton / SDL_GameControllerAxis order, so a source can cast them.

#include <vector>

#include "platform/input/Key.h"

namespace sg {

enum class GamepadButton : int {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count,
    None = -1
};

// Values in −1…1 as the device reports them: stick y is positive downward (SDL's sense).
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count, None = -1 };

enum class AxisSource { Keys, MouseX, MouseY, MouseWheel };

struct AxisBinding {
    const char* name;
    AxisSource source = AxisSource::Keys;
    Key negative = Key::None, positive = Key::None;
    Key altNegative = Key::None, altPositive = Key::None;
    GamepadAxis device = GamepadAxis::None;
    bool invertDevice = false;  // stick y reads upward positive, like the keys
    float sensitivity = 3.0f;   // keys: units per second toward the target; mouse: per pixel or notch
    float gravity = 3.0f;       // keys: units per second back to rest
    float deadZone = 0.19f;     // device values below it read 0
    bool snap = true;           // keys: reversing jumps through 0 at once
};

struct ButtonBinding {
    const char* name;
    Key key = Key::None, altKey = Key::None;
    GamepadButton pad = GamepadButton::None;
};

struct InputBindings {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    static InputBindings Defaults();  // the desktop table: Horizontal, Vertical, Mouse X/Y, …, Fire1
};

}  // namespace sg
