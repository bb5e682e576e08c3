#include "platform/input/Input.h"

#include <cmath>

#include "platform/app/Application.h"

namespace sg {

namespace {
// Not owned: Install stores the pointer as given and nothing here deletes it, so an installed
// object must outlive its use through Get.
Input* gInput = nullptr;

// Picks by magnitude but returns the signed value: 0.4 against -0.9 gives -0.9. On a tie the first
// argument wins, so 1 against -1 gives 1.
float Larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

Input::Input() : Input(InputBindings::Defaults()) {}

// The state vectors run parallel to the binding tables, one entry per binding at the same index.
// Their sizes are read from bindings_, which is declared first and so already built, because the
// parameter has been moved from by then.
Input::Input(InputBindings bindings)
    : bindings_(std::move(bindings)), axes_(bindings_.axes.size()), namedButtons_(bindings_.buttons.size()) {}

Input& Input::Get() {
    static Input idle;
    return gInput ? *gInput : idle;
}

void Input::Install(Input* input) { gInput = input; }

// ---- Frame ---------------------------------------------------------------------------------

void Input::BeginFrame() {
    constexpr uint8_t kEdges = kDown | kUp;
    // Only the edges go; the held bit carries over. A key pressed last frame goes from 3 (held and
    // down) to 1, a released one from 4 to 0.
    for (auto& k : keys_) k &= uint8_t(~kEdges);
    for (auto& b : pad_) b &= uint8_t(~kEdges);
    for (auto& b : mouseButtons_) b &= uint8_t(~kEdges);
    for (auto& b : namedButtons_) b.bits &= uint8_t(~kEdges);
    anyKeyDown_ = false;
    mouseDelta_ = Vec2(0.0f);
    wheel_ = 0.0f;
    AdvanceTouches();
}

void Input::EndPoll(float unscaledDeltaTime) {
    for (size_t i = 0; i < axes_.size(); ++i) {
        const AxisBinding& b = bindings_.axes[i];
        if (b.source != AxisSource::Keys) continue;
        float target = KeyTarget(b);
        float& s = axes_[i].smoothed;
        // With snap, a reversal restarts from the centre: at 0.8 with target -1 the product is
        // negative, so the value drops to 0 before it moves towards -1.
        if (b.snap && target != 0.0f && s * target < 0.0f) s = 0.0f;
        // Sensitivity drives the value towards a pressed direction, gravity brings it back to
        // rest. Opposite keys held together give target 0 and so use gravity too.
        float rate = target != 0.0f ? b.sensitivity : b.gravity;
        s = MathUtil::MoveTowards(s, target, rate * unscaledDeltaTime);
    }
    // Runs after the source has delivered its mouse events, since it reads this frame's
    // left-button edges and motion.
    UpdateMouseTouch();
    if (GetKeyDown(Key::M)) simulatedCompass_.StartPull();
    simulatedCompass_.Advance(unscaledDeltaTime);
    // Rebuilt from the stored reading on each poll, so a spike is never added into the reading
    // itself.
    compass_ =
        (hasCompassReading_ ? compassReading_ : SimulatedCompass::kEarthField) + simulatedCompass_.Spike();
}

// ---- Named axes and buttons ----------------------------------------------------------------

namespace {
// The first entry wins if a name appears twice. The index is written only on a hit, so callers
// must test the returned pointer: their initial 0 is also a valid index.
template <class Binding>
const Binding* FindByName(const std::vector<Binding>& table, std::string_view name, int* index) {
    for (size_t i = 0; i < table.size(); ++i)
        if (name == table[i].name) {
            if (index) *index = int(i);
            return &table[i];
        }
    return nullptr;
}
}  // namespace

const AxisBinding* Input::FindAxis(std::string_view name, int* index) const {
    return FindByName(bindings_.axes, name, index);
}

const ButtonBinding* Input::FindButton(std::string_view name, int* index) const {
    return FindByName(bindings_.buttons, name, index);
}

float Input::KeyTarget(const AxisBinding& b) const {
    if (b.source != AxisSource::Keys) return 0.0f;
    float v = 0.0f;
    // A main key and its alternative count once when both are down, so the result stays within -1
    // to 1.
    if (GetKey(b.positive) || GetKey(b.altPositive)) v += 1.0f;
    if (GetKey(b.negative) || GetKey(b.altNegative)) v -= 1.0f;
    return v;
}

float Input::DeviceValue(const AxisBinding& b) const {
    if (b.device == GamepadAxis::None) return 0.0f;
    float v = padAxes_[size_t(b.device)];
    // The dead zone cuts without rescaling: with 0.2, a reading of 0.19 gives 0 and 0.21 gives
    // 0.21.
    if (std::fabs(v) < b.deadZone) return 0.0f;
    return b.invertDevice ? -v : v;
}

float Input::MouseValue(const AxisBinding& b) const {
    switch (b.source) {
        case AxisSource::MouseX:
            // Motion is already a per-frame amount, so it is not scaled by time, nor is it
            // clamped: 12 pixels at sensitivity 0.1 give 1.2.
            return mouseDelta_.x * b.sensitivity;
        case AxisSource::MouseY:
            return mouseDelta_.y * b.sensitivity;
        case AxisSource::MouseWheel:
            return wheel_ * b.sensitivity;
        case AxisSource::Keys:
            break;
    }
    return 0.0f;
}

float Input::Combine(int index, float keys) const {
    const AxisBinding& b = bindings_.axes[size_t(index)];
    // The strongest source wins instead of a sum, so a key and a stick pushed the same way do not
    // add up to double speed.
    float v = Larger(keys, Larger(DeviceValue(b), MouseValue(b)));
    const AxisState& s = axes_[size_t(index)];
    // A scripted value competes like any other source and does not override: held at 0.5 while a
    // key gives 1, the axis reads 1.
    return s.hasHeld ? Larger(v, s.held) : v;
}

float Input::GetAxis(std::string_view name) const {
    int i = 0;
    if (!FindAxis(name, &i)) return 0.0f;
    return Combine(i, axes_[size_t(i)].smoothed);
}

float Input::GetAxisRaw(std::string_view name) const {
    int i = 0;
    const AxisBinding* b = FindAxis(name, &i);
    return b ? Combine(i, KeyTarget(*b)) : 0.0f;
}

uint8_t Input::ButtonBits(int index) const {
    const ButtonBinding& b = bindings_.buttons[size_t(index)];
    uint8_t bits = namedButtons_[size_t(index)].bits;
    // KeyDown refuses Key::None, so that slot stays zero and an unbound key adds nothing. Edges
    // are merged per source, not worked out for the button as a whole.
    bits |= keys_[size_t(b.key)] | keys_[size_t(b.altKey)];
    if (b.pad != GamepadButton::None) bits |= pad_[size_t(b.pad)];
    return bits;
}

bool Input::GetButton(std::string_view name) const {
    int i = 0;
    return FindButton(name, &i) && (ButtonBits(i) & kHeld);
}

bool Input::GetButtonDown(std::string_view name) const {
    int i = 0;
    return FindButton(name, &i) && (ButtonBits(i) & kDown);
}

bool Input::GetButtonUp(std::string_view name) const {
    int i = 0;
    return FindButton(name, &i) && (ButtonBits(i) & kUp);
}

bool Input::HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }
bool Input::HasButton(std::string_view name) const { return FindButton(name) != nullptr; }

bool Input::SetAxis(std::string_view name, float value) {
    int i = 0;
    if (!FindAxis(name, &i)) return false;
    // Neither BeginFrame nor ReleaseAll resets this value; it lasts until the next SetAxis or
    // ClearAxis. It is stored without clamping.
    axes_[size_t(i)].held = value;
    axes_[size_t(i)].hasHeld = true;
    return true;
}

void Input::ClearAxis(std::string_view name) {
    int i = 0;
    if (FindAxis(name, &i)) axes_[size_t(i)].hasHeld = false;
}

namespace {
// The literals 1, 2 and 4 here and in Release stand for kHeld, kDown and kUp, which are private to
// Input; change them together. Pressing something already held raises no second edge.
void Press(uint8_t& bits) {
    if (!(bits & 1)) bits |= 1 | 2;
}
// Keeps the down edge, so a press and release within one frame is not lost: 0 becomes 3, then 6,
// which reads as down and up but not held.
void Release(uint8_t& bits) {
    if (bits & 1) bits = uint8_t((bits & ~1) | 4);
}
}  // namespace

bool Input::ButtonDown(std::string_view name) {
    int i = 0;
    if (!FindButton(name, &i)) return false;
    // Touches only the named button's own bits; the key bound to it does not read as pressed.
    Press(namedButtons_[size_t(i)].bits);
    return true;
}

bool Input::ButtonUp(std::string_view name) {
    int i = 0;
    if (!FindButton(name, &i)) return false;
    Release(namedButtons_[size_t(i)].bits);
    return true;
}

// ---- Keys and gamepad ----------------------------------------------------------------------

void Input::KeyDown(Key key) {
    if (key == Key::None || key >= Key::Count) return;
    uint8_t& bits = keys_[size_t(key)];
    if (bits & kHeld) return;  // auto-repeat is not a new press
    Press(bits);
    // Set by keyboard keys only; mouse, gamepad and named buttons leave it alone.
    anyKeyDown_ = true;
}

void Input::KeyUp(Key key) {
    if (key == Key::None || key >= Key::Count) return;
    Release(keys_[size_t(key)]);
}

void Input::SetGamepadButton(GamepadButton b, bool down) {
    if (b == GamepadButton::None || b >= GamepadButton::Count) return;
    down ? Press(pad_[size_t(b)]) : Release(pad_[size_t(b)]);
}

bool Input::GetGamepadButton(GamepadButton b) const {
    return b != GamepadButton::None && b < GamepadButton::Count && (pad_[size_t(b)] & kHeld);
}

bool Input::GetGamepadButtonDown(GamepadButton b) const {
    return b != GamepadButton::None && b < GamepadButton::Count && (pad_[size_t(b)] & kDown);
}

void Input::SetAxisFromDevice(GamepadAxis a, float value) {
    if (a == GamepadAxis::None || a >= GamepadAxis::Count) return;
    // Stays until the device reports again, since BeginFrame does not clear stick positions.
    padAxes_[size_t(a)] = MathUtil::Clamp(value, -1.0f, 1.0f);
}

float Input::GetGamepadAxis(GamepadAxis a) const {
    return (a == GamepadAxis::None || a >= GamepadAxis::Count) ? 0.0f : padAxes_[size_t(a)];
}

// ---- Touches -------------------------------------------------------------------------------

Touch* Input::FindTouch(int fingerId) {
    // Mouse touches are skipped because they use finger id 0, which a real finger may have too.
    // Touches that have ended or are waiting to end are skipped as well, so a finger landing again
    // gets a fresh entry.
    for (int i = 0; i < touchCount_; ++i) {
        Touch& t = touches_[size_t(i)];
        if (!t.fromMouse && t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled && !pendingUp_[size_t(i)])
            return &t;
    }
    return nullptr;
}

Touch* Input::AddTouch(int fingerId) {
    // With all slots taken a new finger is dropped, and its later moves and lifts find no touch
    // and do nothing. Ended touches occupy their slots until the next BeginFrame.
    if (touchCount_ >= kMaxTouches) return nullptr;
    size_t i = size_t(touchCount_++);
    touches_[i] = Touch{};
    touches_[i].fingerId = fingerId;
    // The pending flags live in arrays beside touches_, so a reused slot has to clear them
    // separately.
    pendingUp_[i] = false;
    pendingCancel_[i] = false;
    return &touches_[i];
}

void Input::AdvanceTouches() {
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        Touch t = touches_[size_t(i)];
        // The final phase was visible for the previous frame, so the touch can go now.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        bool up = pendingUp_[size_t(i)], cancel = pendingCancel_[size_t(i)];
        // A finger lifted in the frame it landed still shows Began once, then ends here.
        t.phase = up ? (cancel ? TouchPhase::Canceled : TouchPhase::Ended) : TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
        // Compacts in place: kept never exceeds i, and the entry and its flags were read above, so
        // nothing unread is overwritten. Slots shift here, so touch indices do not hold across
        // frames; fingerId does.
        touches_[size_t(kept)] = t;
        pendingUp_[size_t(kept)] = false;
        pendingCancel_[size_t(kept)] = false;
        ++kept;
    }
    touchCount_ = kept;
}

void Input::TouchDown(int fingerId, float x, float y) {
    touchScreenInUse_ = true;
    if (Touch* held = FindTouch(fingerId)) {
        // Down twice in one frame is one landing. A down for a finger held since an earlier
        // frame means its up was lost: that touch ends, cancelled, and a new one begins.
        if (held->phase == TouchPhase::Began) {
            TouchMove(fingerId, x, y);
            return;
        }
        // The cancelled touch keeps its slot for this frame, so readers see it end beside the new
        // touch with the same finger id.
        held->phase = TouchPhase::Canceled;
    }
    if (Touch* t = AddTouch(fingerId)) {
        t->position = ToScreen(x, y);
        t->phase = TouchPhase::Began;
    }
}

void Input::TouchMove(int fingerId, float x, float y) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    Vec2 p = ToScreen(x, y);
    // Adds up when several moves arrive in one frame: steps of 3 and 4 pixels give 7.
    t->deltaPosition += p - t->position;
    t->position = p;
    // A finger that moves in the frame it lands still reads as Began, so the landing is not
    // missed.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, bool canceled) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    // The offset into touches_ is also the index into the pending arrays.
    size_t i = size_t(t - touches_.data());
    if (t->phase == TouchPhase::Began) {
        pendingUp_[i] = true;
        pendingCancel_[i] = canceled;
    } else {
        t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
}

// The left button plays finger 0 on machines without a touch screen, so touch-driven game code
// works with a mouse; once a real finger has been seen the stand-in goes away.
void Input::UpdateMouseTouch() {
    Touch* mt = nullptr;
    size_t index = 0;
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[size_t(i)].fromMouse) {
            mt = &touches_[size_t(i)];
            index = size_t(i);
        }
    bool live =
        mt && mt->phase != TouchPhase::Ended && mt->phase != TouchPhase::Canceled && !pendingUp_[index];
    if (touchScreenInUse_) {
        if (!live) return;
        if (mt->phase == TouchPhase::Began) {
            pendingUp_[index] = true;
            pendingCancel_[index] = true;
        } else {
            mt->phase = TouchPhase::Canceled;
        }
        return;
    }
    uint8_t left = mouseButtons_[0];
    if (!live) {
        // Only a fresh press starts a touch; a button that was already down does not.
        if (!(left & kDown)) return;
        mt = AddTouch(0);
        if (!mt) return;
        index = size_t(mt - touches_.data());
        mt->fromMouse = true;
        mt->position = mousePosition();
        mt->phase = TouchPhase::Began;
        // Down without held means the button was also released during this poll, so the touch
        // shows Began now and ends next frame.
        if (!(left & kHeld)) pendingUp_[index] = true;
        return;
    }
    if (mouseDelta_ != Vec2(0.0f)) {
        mt->position = mousePosition();
        // Assigned and not added, because mouseDelta_ is already the frame's total and has y up
        // like touch positions.
        mt->deltaPosition = mouseDelta_;
        if (mt->phase != TouchPhase::Began) mt->phase = TouchPhase::Moved;
    }
    // Checked after the motion, so the touch ends at the pointer's latest position.
    if (left & kUp) {
        if (mt->phase == TouchPhase::Began)
            pendingUp_[index] = true;
        else
            mt->phase = TouchPhase::Ended;
    }
}

// ---- Mouse ---------------------------------------------------------------------------------

Vec2 Input::mousePosition() const { return ToScreen(mouseWindow_.x, mouseWindow_.y); }

// Goes through MouseMoveBy so absolute positions also produce a delta: from x 100 to x 130 adds
// 30.
void Input::MouseMoveTo(float x, float y) { MouseMoveBy(x - mouseWindow_.x, y - mouseWindow_.y); }

void Input::MouseMoveBy(float dx, float dy) {
    // Window y points down, so dy is negated: -5 adds 5 upwards. The delta is taken before the
    // position is clamped, so motion still counts when the pointer rests at a window edge.
    mouseDelta_ += Vec2(dx, -dy);
    const Application& app = Application::Get();
    mouseWindow_.x = MathUtil::Clamp(mouseWindow_.x + dx, 0.0f, float(app.screenWidth()));
    mouseWindow_.y = MathUtil::Clamp(mouseWindow_.y + dy, 0.0f, float(app.screenHeight()));
}

void Input::MouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) return;
    down ? Press(mouseButtons_[size_t(button)]) : Release(mouseButtons_[size_t(button)]);
}

void Input::MouseWheel(float notches) { wheel_ += notches; }

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && (mouseButtons_[size_t(button)] & kHeld);
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && (mouseButtons_[size_t(button)] & kDown);
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && (mouseButtons_[size_t(button)] & kUp);
}

// ---- Sensors and screen --------------------------------------------------------------------

void Input::SetAccelerometer(const Vec3& g) {
    acceleration_ = g;
    hasAccelerometer_ = true;
}

void Input::SetGyro(const Vec3& radPerSecond) {
    gyro_ = radPerSecond;
    hasGyro_ = true;
}

void Input::SetCompass(const Vec3& microTesla) {
    compassReading_ = microTesla;
    // From now on EndPoll uses the source's reading in place of the simulated field.
    // compassRawVector shows it after the next EndPoll.
    hasCompassReading_ = true;
}

void Input::SetHeadPose(const Vec3& yawPitchRollDegrees) {
    headPose_ = yawPitchRollDegrees;
    hasHeadPose_ = true;
}

// Pointer positions are kept in window pixels (y down) as the sources give them.
Vec2 Input::ToScreen(float x, float y) const { return Vec2(x, float(Application::Get().screenHeight()) - y); }

void Input::ReleaseAll() {
    // Release acts only on what is held, so up edges appear just for things that were down. Stick
    // positions and SetAxis values are left as they are.
    for (size_t k = 0; k < keys_.size(); ++k) Release(keys_[k]);
    for (auto& b : pad_) Release(b);
    for (auto& b : mouseButtons_) Release(b);
    for (auto& b : namedButtons_) Release(b.bits);
    for (int i = 0; i < touchCount_; ++i) {
        Touch& t = touches_[size_t(i)];
        if (t.fromMouse) continue;  // follows the left button on EndPoll
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        // Cancels the finger; one that landed this frame keeps Began until the next BeginFrame.
        TouchUp(t.fingerId, true);
    }
}

}  // namespace sg
