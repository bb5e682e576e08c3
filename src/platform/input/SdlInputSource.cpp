/*
 * Translates SDL events into calls on Input and owns the SDL devices behind them. The constructor
 * starts the subsystems and opens the machine's own sensors, while pads are opened and closed as
 * their events are handled. Poll passes the frame's events to Handle in order, then ends touches
 * whose up event was missed. Pads are recognised by joystick instance id, fingers by their slot in
 * fingers_, which is also the touch id given to Input. The event list is held by reference, so it
 * must outlive this object.
 */
#include "platform/input/SdlInputSource.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace sg {

namespace {

// Buttons with no counterpart here, such as paddles, give None, which Handle drops.
GamepadButton PadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return GamepadButton::None;
    }
}

GamepadAxis PadAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::TriggerRight;
        default:
            return GamepadAxis::None;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while here right comes before middle, so
// subtracting one would swap those two.
int MouseButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// A device at rest reads about 9.8 m/s², which comes out as a vector of length 1.
Vec3 Accel(const float* d) { return Vec3(d[0], d[1], d[2]) / SDL_STANDARD_GRAVITY; }  // m/s² → g

}  // namespace

SdlInputSource::SdlInputSource(const std::vector<SDL_Event>& events) : events_(events) {
    // Touches arrive as touches; the mouse that SDL would make of them is dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Started one by one, so a failure of one leaves the other usable. Only those that started are
    // noted, and the destructor quits just these.
    for (Uint32 sub : {Uint32(SDL_INIT_GAMECONTROLLER), Uint32(SDL_INIT_SENSOR)})
        if (SDL_InitSubSystem(sub) == 0) subsystems_ |= sub;
    // Pads already plugged in are announced as "added" events, like any plugged in later.
    if (subsystems_ & SDL_INIT_GAMECONTROLLER) SDL_GameControllerEventState(SDL_ENABLE);
    // Must come after the loop above, because it returns at once unless subsystems_ has the sensor
    // bit.
    OpenDeviceSensors();
}

SdlInputSource::~SdlInputSource() {
    // Devices are closed while their subsystems still run, so the quit comes last.
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (gyro_) SDL_SensorClose(gyro_);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void SdlInputSource::OpenDeviceSensors() {
    if (!(subsystems_ & SDL_INIT_SENSOR)) return;
    // Keeps the first sensor of each kind that opens. After a failed open the pointer is still
    // null, so the next sensor of that kind gets a try.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        const SDL_SensorType type = SDL_SensorGetDeviceType(i);
        if (type == SDL_SENSOR_ACCEL && !accelerometer_) accelerometer_ = SDL_SensorOpen(i);
        if (type == SDL_SENSOR_GYRO && !gyro_) gyro_ = SDL_SensorOpen(i);
    }
}

void SdlInputSource::OpenPad(int deviceIndex) {
    // A joystick for which SDL has no controller mapping is left alone.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning("cannot open the gamepad: %s", SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (const Pad& p : pads_)
        if (p.id == id) {
            // SDL counts the opens of a controller, so opening a known pad again only raised its
            // count. This close gives that one back, and the entry in pads_ keeps the pad open.
            SDL_GameControllerClose(c);
            return;
        }
    // A pad's own motion sensors stand in for a phone's when there is no phone.
    if (SDL_GameControllerHasSensor(c, SDL_SENSOR_GYRO))
        SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_GYRO, SDL_TRUE);
    if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL))
        SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
    pads_.push_back(Pad{c, id});
    Log::Debug("gamepad connected: %s", SDL_GameControllerName(c));
}

void SdlInputSource::ClosePad(SDL_JoystickID id, Input& input) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    // The removal of a pad that was never opened here must not reset the input below.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    // A pad pulled out mid-press must not leave a button held or a stick pushed.
    for (int b = 0; b < int(GamepadButton::Count); ++b) input.SetGamepadButton(GamepadButton(b), false);
    for (int a = 0; a < int(GamepadAxis::Count); ++a) input.SetAxisFromDevice(GamepadAxis(a), 0.0f);
}

// Finds the slot of a finger, matching the device too, since two devices may use the same finger
// id. Slots are reused but never erased, so a held finger keeps its index. With fingers 70 and 71
// in slots 0 and 1, lifting 70 frees slot 0; a new finger 72 takes it, and 71 stays in slot 1.
int SdlInputSource::FingerSlot(SDL_FingerID finger, SDL_TouchID device, bool add) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].id == finger && fingers_[i].device == device) return int(i);
    // A move or up of a finger not held here gets no slot, so it cannot start a touch.
    if (!add) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].id == -1) {
            fingers_[i] = {finger, device, false};
            return int(i);
        }
    fingers_.push_back({finger, device, false});
    return int(fingers_.size()) - 1;
}

// A finger whose up event never came (lost by the driver, or lifted while another window had
// the events) would hold a touch for ever. SDL's own list of the fingers on each touch device
// is current after the pump, so any finger we still hold that is not on it has gone.
void SdlInputSource::DropVanishedFingers(Input& input) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (f.id == -1) continue;
        bool known = false, present = false;
        for (int d = 0; d < SDL_GetNumTouchDevices() && !known; ++d) {
            if (SDL_GetTouchDevice(d) != f.device) continue;
            known = true;
            for (int k = 0; k < SDL_GetNumTouchFingers(f.device); ++k) {
                const SDL_Finger* finger = SDL_GetTouchFinger(f.device, k);
                if (finger && finger->id == f.id) present = true;
            }
        }
        // A device SDL has never listed (events made by hand) tells nothing; one it listed and
        // no longer does was unplugged, and took its fingers with it.
        if (known) f.deviceListed = true;
        // If the device is listed with fingers 5 and 6, a slot still holding 7 is ended. If the
        // device was never listed, the slot is left as it is.
        if (present || !f.deviceListed) continue;
        input.TouchUp(int(i), true);
        f.id = -1;
    }
}

Vec2 SdlInputSource::ToDrawable(Uint32 windowId, float x, float y) {
    // On a high-DPI screen events come in window points and the game draws in pixels.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    // An unknown window id, as in a made-up event, leaves the position unscaled.
    if (!w) return Vec2(x, y);
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return Vec2(x, y);
    // An 800x600 window with a 1600x1200 drawable turns (100, 50) into (200, 100). The y axis is
    // not flipped and still counts down from the top.
    return Vec2(x * float(dw) / float(ww), y * float(dh) / float(wh));
}

void SdlInputSource::Poll(Input& input) {
    for (const SDL_Event& e : events_) Handle(e, input);
    // Has to follow the events. A finger whose up is in this frame's list is already off SDL's own
    // list, and checking first would end it here instead of through its up event.
    DropVanishedFingers(input);
}

void SdlInputSource::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat sends more downs while a key is held, and only the first is a press. The
            // name comes from the keycode, so it follows the keyboard layout rather than the key's
            // place.
            if (!e.key.repeat) input.KeyDown(KeyFromName(SDL_GetKeyName(e.key.keysym.sym)));
            break;
        case SDL_KEYUP:
            input.KeyUp(KeyFromName(SDL_GetKeyName(e.key.keysym.sym)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                const Vec2 p = ToDrawable(e.motion.windowID, float(e.motion.x), float(e.motion.y));
                input.MouseMoveTo(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                const Vec2 p = ToDrawable(e.button.windowID, float(e.button.x), float(e.button.y));
                // The pointer moves first, so the click lands where the button event happened even
                // if no motion event came before it.
                input.MouseMoveTo(p.x, p.y);
                input.MouseButton(MouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            // With flipped scrolling SDL reverses the sign, and negating it undoes that: a flipped
            // -1 counts as 1.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                input.MouseWheel(float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a down may claim a slot. Finger positions are fractions of the window, so they
            // are scaled by the screen size and not by ToDrawable: 0.25 on a screen 1920 wide is
            // 480.
            const int slot = FingerSlot(e.tfinger.fingerId, e.tfinger.touchId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            // A finger dragged off the window keeps reporting; it stays on the window's edge.
            const float x = std::clamp(e.tfinger.x, 0.0f, 1.0f) * float(Application::Get().screenWidth()),
                        y = std::clamp(e.tfinger.y, 0.0f, 1.0f) * float(Application::Get().screenHeight());
            if (e.type == SDL_FINGERDOWN)
                input.TouchDown(slot, x, y);
            else if (e.type == SDL_FINGERMOTION)
                input.TouchMove(slot, x, y);
            else {
                input.TouchUp(slot);
                // Free for the next finger, while the other slots keep their index.
                fingers_[size_t(slot)].id = -1;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad `which` is a device index; for a removed one it is the instance id.
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const GamepadButton b = PadButton(e.cbutton.button);
            // No pad id is passed on, so all connected pads drive the same buttons and axes.
            if (b != GamepadButton::None) input.SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const GamepadAxis a = PadAxis(e.caxis.axis);
            // A full push of 32767 gives 1, and 16384 about 0.5. No dead zone is applied here.
            if (a != GamepadAxis::None) input.SetAxisFromDevice(a, float(e.caxis.value) / 32767.0f);
            break;
        }
        // These arrive because OpenPad switched the pad's sensors on.
        case SDL_CONTROLLERSENSORUPDATE:
            if (e.csensor.sensor == SDL_SENSOR_GYRO)
                input.SetGyro(Vec3(e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]));
            else if (e.csensor.sensor == SDL_SENSOR_ACCEL)
                input.SetAccelerometer(Accel(e.csensor.data));
            break;
        // The event names its sensor only by instance id, so it is compared with the two that were
        // opened.
        case SDL_SENSORUPDATE:
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
                input.SetAccelerometer(Accel(e.sensor.data));
            else if (gyro_ && e.sensor.which == SDL_SensorGetInstanceID(gyro_))
                input.SetGyro(Vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]));
            break;
        case SDL_WINDOWEVENT:
            // FingerSlot then finds no match for a finger still down, so its later moves and ups
            // are ignored until a new down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.ReleaseAll();
                // Their ups go to whoever has the focus now; later news of them is stale.
                for (Finger& f : fingers_) f.id = -1;
            }
            break;
        default:
            break;
    }
}

}  // namespace sg
