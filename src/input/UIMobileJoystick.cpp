#include "input/UIMobileJoystick.h"

#include "game/GameGlobal.h"
#include "platform/app/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sg {

namespace {

// Places an image by its pivot's screen position and gives it a size, both in pixels.
void Place(Image* image, Vec2 position, float size) {
    if (!image) return;
    RectTransform* rt = image->rectTransform();
    if (!rt) return;
    // The size delta is in units before scaling: at a scale factor of 2, 200 pixels become 100.
    rt->SetSizeDelta(Vec2(size) / rt->scaleFactor());
    rt->SetScreenPosition(position);
}

void Move(Image* image, Vec2 position) {
    if (image && image->rectTransform()) image->rectTransform()->SetScreenPosition(position);
}

// With the pivot in the corner, a position given to Place or Move is the image's lower-left
// corner, which the half-size offsets in MobileButtonsCheck count on.
void PinToLowerLeft(Image* image) {
    if (!image || !image->rectTransform()) return;
    image->rectTransform()->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    image->rectTransform()->SetPivot(Vec2(0.0f));
}

}  // namespace

void UIMobileJoystick::OnCreate() {
    // The joystick belongs to the bare screen; with the viewer on, none of it runs.
    sceneObject().SetActive(GameGlobal::gameMode == Enums::GameMode::normal);
}

void UIMobileJoystick::GetScreenSize() {
    const Application& app = Application::Get();
    const float w = float(app.screenWidth()), h = float(app.screenHeight());
    ScreenSize = Vec2(w, h);
    // A square screen counts as portrait.
    const bool landscape = w > h;
    horizontalSize = w / (landscape ? landscapeHorizontalUnit : portraitHorizontalUnit);
    verticalSize = h / (landscape ? landscapeVerticalUnit : portraitVerticalUnit);
}

void UIMobileJoystick::OnStart() { Layout(); }

void UIMobileJoystick::Layout() {
    GetScreenSize();
    circleSize = 1.35f * horizontalSize;
    buttonSize = circleSize / 5.0f * 4.0f;
    marginLeft = 0.6f * horizontalSize;
    marginBottom = 0.6f * verticalSize;

    moveTouch.backgroundCircle = imgJoystickCircle;
    PinToLowerLeft(imgJoystickCircle);
    Place(imgJoystickCircle, Vec2(marginLeft, marginBottom), circleSize);

    moveTouch.mainButton = imgJoystickButton;
    PinToLowerLeft(imgJoystickButton);
    const float d = (circleSize - buttonSize) * 0.5f;
    const Vec2 knob(marginLeft + d, marginBottom + d);
    Place(imgJoystickButton, knob, buttonSize);

    Place(imgJoystickShoot, Vec2(ScreenSize.x - (circleSize + marginLeft), marginBottom), circleSize);

    moveTouch.defaultArea = Rect(knob.x, knob.y, buttonSize, buttonSize);
}

void UIMobileJoystick::OnFrame() {
    // The screen turned or was resized (a phone rotated, a browser window): laid out anew, once
    // the stick is let go, so that the shoot button stays on the screen.
    const Application& app = Application::Get();
    if (!moveTouch.isActive && (float(app.screenWidth()) != ScreenSize.x || float(app.screenHeight()) != ScreenSize.y))
        Layout();
    const Input& input = Input::Get();
    const float h = float(app.screenHeight());
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                MobileButtonsCheck(Vec2(t.position.x, h - t.position.y), t.fingerId);
                break;
            case TouchPhase::Moved:
                if (moveTouch.isActive && moveTouch.touchID == t.fingerId)
                    moveTouch.currentTouchPos = t.position;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                MobileButtonStop(t.fingerId);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    ReleaseIfFingerGone();
    UpdateOutput();
}

void UIMobileJoystick::OnDisable() {
    // Switched off mid-drag: the craft must not keep reading the last deflection.
    if (moveTouch.isActive) MobileButtonStop(moveTouch.touchID);
    moveDirection = Vec2(0.0f);
}

void UIMobileJoystick::ReleaseIfFingerGone() {
    if (!moveTouch.isActive) return;
    const Input& input = Input::Get();
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).fingerId == moveTouch.touchID) return;
    // Its up never came (a lost event, a reset of the input): the finger is not there.
    MobileButtonStop(moveTouch.touchID);
}

void UIMobileJoystick::UpdateOutput() {
    if (moveTouch.isActive) {
        // The knob follows the finger with the grip it was taken by; it is not kept in the circle.
        const Vec2 knob = moveTouch.currentTouchPos - moveTouch.touchOffset;
        Move(moveTouch.mainButton, knob);
        // Measured from where the knob was set down, so a touch that has not moved gives zero.
        // Each axis is clamped by itself, so a full diagonal gives (1, 1), longer than 1.
        const Vec2 drag = (knob - moveTouch.defaultArea.min()) / kFullDeflection;
        moveDirection = Vec2(MathUtil::Clamp(drag.x, -1.0f, 1.0f), MathUtil::Clamp(drag.y, -1.0f, 1.0f));
        return;
    }
    Move(moveTouch.mainButton, moveTouch.defaultArea.min());
    moveDirection = Vec2(0.0f);
    // Before the first touch the images stay as the scene shows them; afterwards they are hidden
    // whenever no finger holds the joystick.
    if (firstTouch) ShowMovementButton(false);
}

void UIMobileJoystick::MobileButtonsCheck(Vec2 touchPos, int32_t touchID) {
    const Application& app = Application::Get();
    const float x = touchPos.x, ys = float(app.screenHeight()) - touchPos.y;
    // One finger at a time, and the middle belongs to the right half: at a width of 2000, x = 999
    // is taken and 1000 is not.
    if (x >= 0.5f * float(app.screenWidth()) || moveTouch.isActive) return;
    ShowMovementButton(true);
    firstTouch = true;
    moveTouch.isActive = true;
    const Vec2 knob(x - buttonSize * 0.5f, ys - buttonSize * 0.5f);
    Move(moveTouch.mainButton, knob);
    Move(moveTouch.backgroundCircle, Vec2(x - circleSize * 0.5f, ys - circleSize * 0.5f));
    moveTouch.defaultArea = Rect(knob.x, knob.y, buttonSize, buttonSize);
    // Half a button on each axis, as the knob is centred on the finger; UpdateOutput subtracts it
    // to get back to the corner.
    moveTouch.touchOffset = Vec2(x, ys) - knob;
    moveTouch.currentTouchPos = Vec2(x, ys);
    moveTouch.touchID = touchID;
}

void UIMobileJoystick::MobileButtonStop(int32_t touchID) {
    // Lifting some other finger, such as one on the right half, must not end the drag.
    if (!moveTouch.isActive || moveTouch.touchID != touchID) return;
    moveTouch.isActive = false;
    moveTouch.touchOffset = Vec2(0.0f);
    moveTouch.touchID = -1;
}

// Switches only the two images, whereas ShowShootButton switches the whole object.
void UIMobileJoystick::ShowMovementButton(bool status) {
    if (moveTouch.mainButton) moveTouch.mainButton->SetEnabled(status);
    if (moveTouch.backgroundCircle) moveTouch.backgroundCircle->SetEnabled(status);
}

void UIMobileJoystick::ShowShootButton(bool status) {
    if (imgJoystickShoot) imgJoystickShoot->sceneObject().SetActive(status);
}

}  // namespace sg
