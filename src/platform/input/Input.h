#pragma once
// This frame's input: named axes and buttons, keys, touches, mouse, motion sensors and the
// screen size. A source (SDL, a script) fills it each frame; game code only reads it.
//
// Engine, each frame (input step, before any hook runs):
//   Input::BeginFrame();          edges and deltas of the previous frame are dropped
//   source->Poll(input);          the source calls the setters below
//   Input::EndPoll(unscaledDt);   key axes are smoothed, the mouse stands in for touch 0,
//                                 the compass takes its reading (and any magnet spike, M)
// A down or up edge is therefore visible for exactly the one frame in which it happened.
//
// Coordinates: queries use pixels with the origin at the bottom-left, y up. The setters take
// window coordinates (origin top-left, y down) as SDL and the input script give them.
// NOTE for sources: SDL synthesises mouse events from fingers (which == SDL_TOUCH_MOUSEID);
// drop those, since the touches are fed as touches and the UI reads both.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/input/InputBindings.h"
#include "platform/input/Key.h"
#include "platform/input/SimulatedCompass.h"
#include "platform/input/Touch.h"

namespace sg {

class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    Input();
    explicit Input(InputBindings bindings);

    // The installed instance; an idle one (1280×720, nothing pressed) when none is installed.
    static Input& Get();
    static void Install(Input* input);  // nullptr uninstalls

    // ---- Named axes and buttons (binding table) -------------------------------------------
    float GetAxis(std::string_view name) const;     // keys smoothed toward −1…1
    float GetAxisRaw(std::string_view name) const;  // keys as −1, 0 or 1
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool HasAxis(std::string_view name) const;
    bool HasButton(std::string_view name) const;
    const InputBindings& bindings() const { return bindings_; }

    // ---- Keys ----------------------------------------------------------------------------
    bool GetKey(Key key) const { return Bit(key, kHeld); }
    bool GetKeyDown(Key key) const { return Bit(key, kDown); }
    bool GetKeyUp(Key key) const { return Bit(key, kUp); }
    bool GetKey(std::string_view name) const { return GetKey(KeyFromName(name)); }
    bool GetKeyDown(std::string_view name) const { return GetKeyDown(KeyFromName(name)); }
    bool GetKeyUp(std::string_view name) const { return GetKeyUp(KeyFromName(name)); }
    bool anyKeyDown() const { return anyKeyDown_; }

    bool GetGamepadButton(GamepadButton b) const;
    bool GetGamepadButtonDown(GamepadButton b) const;
    float GetGamepadAxis(GamepadAxis a) const;

    // ---- Touches -------------------------------------------------------------------------
    int touchCount() const { return touchCount_; }
    const Touch& GetTouch(int index) const { return touches_[index]; }
    bool touchScreenInUse() const { return touchScreenInUse_; }

    // ---- Mouse ---------------------------------------------------------------------------
    Vec2 mousePosition() const;                      // pixels, bottom-left origin
    Vec2 mouseDelta() const { return mouseDelta_; }  // this frame, pixels, y up
    float mouseWheel() const { return wheel_; }      // notches this frame, up positive
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // ---- Sensors -------------------------------------------------------------------------
    Vec3 acceleration() const { return acceleration_; }  // g
    bool hasAccelerometer() const { return hasAccelerometer_; }
    Vec3 gyro() const { return gyro_; }  // rad/s about the device axes
    bool hasGyro() const { return hasGyro_; }
    // µT. Where no source reports a field, a simulated Earth field; the M key adds a magnet's
    // spike to whichever it is (SimulatedCompass).
    Vec3 compassRawVector() const { return compass_; }
    bool compassEnabled() const { return compassEnabled_; }
    void SetCompassEnabled(bool on) { compassEnabled_ = on; }
    // A head/phone pose given directly (yaw, pitch, roll in degrees), e.g. by an input script.
    Vec3 headPose() const { return headPose_; }
    bool hasHeadPose() const { return hasHeadPose_; }

    // ---- Frame (engine) ------------------------------------------------------------------
    void BeginFrame();
    void EndPoll(float unscaledDeltaTime);

    // ---- Setters for sources -------------------------------------------------------------
    void KeyDown(Key key);
    void KeyUp(Key key);
    void SetGamepadButton(GamepadButton b, bool down);
    void SetAxisFromDevice(GamepadAxis a, float value);
    bool SetAxis(std::string_view name, float value);  // held until changed (scripts); false if unknown
    void ClearAxis(std::string_view name);
    bool ButtonDown(std::string_view name);  // a named button pressed directly (scripts)
    bool ButtonUp(std::string_view name);
    void TouchDown(int fingerId, float x, float y);  // window pixels, y down
    void TouchMove(int fingerId, float x, float y);
    void TouchUp(int fingerId, bool canceled = false);
    void SetTouchScreenInUse(bool inUse) { touchScreenInUse_ = inUse; }  // a real touch sets it too
    void MouseMoveTo(float x, float y);                                  // window pixels, y down
    void MouseMoveBy(float dx, float dy);                                // window pixels, y down
    void MouseButton(int button, bool down);
    void MouseWheel(float notches);
    void SetAccelerometer(const Vec3& g);
    void SetGyro(const Vec3& radPerSecond);
    void SetCompass(const Vec3& microTesla);
    void SetHeadPose(const Vec3& yawPitchRollDegrees);
    void ReleaseAll();  // focus lost: every held key, button and finger goes up

private:
    enum : uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
    struct AxisState {
        float smoothed = 0.0f;
        float held = 0.0f;  // set by SetAxis
        bool hasHeld = false;
    };
    struct NamedButtonState {
        uint8_t bits = 0;  // pressed through ButtonDown/ButtonUp
    };

    bool Bit(Key key, uint8_t bit) const { return (keys_[size_t(key)] & bit) != 0; }
    const AxisBinding* FindAxis(std::string_view name, int* index = nullptr) const;
    const ButtonBinding* FindButton(std::string_view name, int* index = nullptr) const;
    float KeyTarget(const AxisBinding& b) const;
    float DeviceValue(const AxisBinding& b) const;
    float MouseValue(const AxisBinding& b) const;
    float Combine(int index, float keys) const;
    uint8_t ButtonBits(int index) const;
    Touch* FindTouch(int fingerId);
    Touch* AddTouch(int fingerId);
    void AdvanceTouches();
    void UpdateMouseTouch();
    Vec2 ToScreen(float x, float y) const;

    InputBindings bindings_;
    std::vector<AxisState> axes_;
    std::vector<NamedButtonState> namedButtons_;

    std::array<uint8_t, size_t(Key::Count)> keys_{};
    bool anyKeyDown_ = false;
    std::array<uint8_t, size_t(GamepadButton::Count)> pad_{};
    std::array<float, size_t(GamepadAxis::Count)> padAxes_{};

    std::array<Touch, kMaxTouches> touches_{};
    std::array<bool, kMaxTouches> pendingUp_{};  // lifted in the frame it began: ends next frame
    std::array<bool, kMaxTouches> pendingCancel_{};
    int touchCount_ = 0;
    bool touchScreenInUse_ = false;

    Vec2 mouseWindow_{0.0f};  // window pixels, y down
    Vec2 mouseDelta_{0.0f};
    float wheel_ = 0.0f;
    std::array<uint8_t, kMouseButtons> mouseButtons_{};

    Vec3 acceleration_{0.0f};
    Vec3 gyro_{0.0f};
    Vec3 compassReading_{0.0f};  // as the source set it
    Vec3 compass_{SimulatedCompass::kEarthField};
    SimulatedCompass simulatedCompass_;
    Vec3 headPose_{0.0f};
    bool hasAccelerometer_ = false;
    bool hasGyro_ = false;
    bool compassEnabled_ = false;
    bool hasCompassReading_ = false;
    bool hasHeadPose_ = false;
};

}  // namespace sg
