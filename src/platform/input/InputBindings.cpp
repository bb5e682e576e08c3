#include "platform/input/InputBindings.h"

namespace sg {

InputBindings InputBindings::Defaults() {
    InputBindings b;
    // Keys and a stick share an axis name; the larger of the two wins, as a player expects.
    b.axes.push_back({.name = "Horizontal",
                      .negative = Key::A,
                      .positive = Key::D,
                      .altNegative = Key::Left,
                      .altPositive = Key::Right,
                      .device = GamepadAxis::LeftX});
    b.axes.push_back({.name = "Vertical",
                      .negative = Key::S,
                      .positive = Key::W,
                      .altNegative = Key::Down,
                      .altPositive = Key::Up,
                      .device = GamepadAxis::LeftY,
                      .invertDevice = true});
    b.axes.push_back({.name = "Mouse X", .source = AxisSource::MouseX, .sensitivity = 0.1f});
    b.axes.push_back({.name = "Mouse Y", .source = AxisSource::MouseY, .sensitivity = 0.1f});
    b.axes.push_back({.name = "Mouse ScrollWheel", .source = AxisSource::MouseWheel, .sensitivity = 0.1f});
    b.axes.push_back({.name = "Camera UpDown", .negative = Key::Q, .positive = Key::E});
    b.axes.push_back({.name = "Camera Rotate", .negative = Key::Z, .positive = Key::C});
    b.buttons.push_back(
        {.name = "Fire1", .key = Key::Space, .altKey = Key::LeftCtrl, .pad = GamepadButton::South});
    // Re-aims the view's forward where the player now looks.
    b.buttons.push_back({.name = "Recenter", .key = Key::R, .pad = GamepadButton::North});
    return b;
}

}  // namespace sg
