#pragma once
// The floating joystick of normal mode: a touch that begins on the left half places it under
// the finger, and the drag from there is `moveDirection` (each axis −1…1, full at 75 pixels),
// which the craft steers by. It also lays out the shoot image in the lower-right corner; the
// shoot touches themselves are VRUIButton's. In VR mode its object switches itself off.
//
// Touches come from Input, where the left mouse button plays finger 0 on a desktop. A held
// finger that vanishes without an up (a lost event, focus loss) lets the joystick go too.
// Screen positions are pixels, origin bottom-left, y up; an image's position is its pivot's.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Rect.h"

namespace sg {

class Image;

class UIMobileJoystick : public Component {
public:
    struct JoystickButton {
        Image* backgroundCircle = nullptr;
        Image* mainButton = nullptr;
        Rect defaultArea;        // the knob's rest rectangle
        Vec2 touchOffset{0.0f};  // knob corner → finger at touch-down
        Vec2 currentTouchPos{0.0f};
        int32_t touchID = 0;  // −1 after a release
        bool isActive = false;
    };

    Vec2 moveDirection{0.0f};  // read by the craft each frame
    float circleSize = 240.0f;
    float buttonSize = 200.0f;
    float marginLeft = 150.0f;
    float marginBottom = 150.0f;
    JoystickButton moveTouch;
    Vec2 ScreenSize{0.0f};

    // ---- Layout: the units and images are scene data; the sizes are computed at start, and again
    // whenever the screen's size changes ----------------------------------------------------------
    float portraitHorizontalUnit = 5.6f;
    float portraitVerticalUnit = 16.0f;
    float landscapeHorizontalUnit = 10.0f;
    float landscapeVerticalUnit = 9.0f;
    float horizontalSize = 0.0f;  // W ÷ the horizontal unit of the screen's orientation
    float verticalSize = 0.0f;    // H ÷ the vertical unit
    Image* imgJoystickButton = nullptr;
    Image* imgJoystickCircle = nullptr;
    Image* imgJoystickShoot = nullptr;
    bool firstTouch = false;  // a touch has been taken: from then on hidden whenever not held

    void ShowShootButton(bool status);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    static constexpr float kFullDeflection = 75.0f;  // pixels of drag for a full axis

private:
    void GetScreenSize();
    void Layout();  // sizes and places the stick and the shoot button for the current screen
    void ShowMovementButton(bool status);
    void MobileButtonsCheck(Vec2 touchPos, int32_t touchID);
    void MobileButtonStop(int32_t touchID);
    void ReleaseIfFingerGone();
    void UpdateOutput();
};

}  // namespace sg
