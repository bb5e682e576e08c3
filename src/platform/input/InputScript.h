#pragma once
// A parsed input script: timed input events, one a line.
//
//   at SECONDS VERB ARGS…   (unscaled seconds since start)   or   frame N VERB ARGS…
//   key down|up NAME · axis NAME VALUE · button down|up NAME · touch down|move|up ID X Y
//   mouse move DX DY · mouse down|up left|right · head YAW PITCH ROLL · look NAME | look tag:TAG
//   compass X Y Z · accel X Y Z · click NAME · screenshot PATH · quit
//   gl lose | gl restore   (development: the GL context taken away as a device reset does, and
//                           let come back; a headless run has none and warns)
//
// `#` starts a comment; blank lines are skipped. Names may contain spaces ("Left Ctrl",
// "Mouse X"). A bad line makes Parse fail with "FILE:LINE: reason". Each value is bounded by
// what a device can give (the k* limits below), so no script reaches a pose with a huge number.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/input/InputBindings.h"
#include "platform/input/Key.h"

namespace sg {

class InputScript {
public:
    enum class Verb {
        Key,
        Axis,
        Button,
        Touch,
        MouseMove,
        MouseButton,
        Head,
        Look,
        Compass,
        Accel,
        Click,
        Screenshot,
        Quit,
        Gl
    };
    enum class Action { None, Down, Up, Move };

    // What a device can give, as a bound on each value: a stick or a key axis, a mouse's motion
    // in one event, a head pose, a phone's magnetometer (a magnet held to it saturates below
    // this) and its accelerometer. Touch positions are 0..1 of the screen.
    static constexpr float kMaxAxis = 1.0f;
    static constexpr float kMaxMousePixels = 10000.0f;
    static constexpr float kMaxHeadDegrees = 360.0f;
    static constexpr float kMaxCompassMicrotesla = 5000.0f;
    static constexpr float kMaxAccelG = 16.0f;

    struct Event {
        int line = 0;
        bool atFrame = false;  // stamped by frame number instead of seconds
        double seconds = 0.0;
        long frame = 0;
        Verb verb = Verb::Quit;
        Action action = Action::None;
        std::string name;  // axis, button, look target (tag without "tag:"), click target, PNG path,
                           // gl lose|restore
        Key key = Key::None;
        bool byTag = false;       // look tag:TAG
        bool hasPosition = true;  // touch up may leave out X Y
        int id = 0;               // touch finger; mouse button (0 left, 1 right)
        Vec3 value{0.0f};         // axis value in x; touch/mouse x y; head yaw pitch roll; sensor x y z
    };

    // Names of axes and buttons are checked against `bindings`.
    bool Parse(std::string_view text, std::string_view fileName,
               const InputBindings& bindings = InputBindings::Defaults());
    bool Load(const std::string& path, const InputBindings& bindings = InputBindings::Defaults());

    const std::vector<Event>& events() const { return events_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& error() const { return error_; }

private:
    std::string fileName_;
    std::string error_;
    std::vector<Event> events_;
};

}  // namespace sg
