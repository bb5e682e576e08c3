#include "platform/magnet/MagnetDetector.h"

#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace sg {

namespace {

struct DetectorState {
    MagnetClickFilter filter;
    bool enabled = false;
    bool clicked = false;
    bool sampled = false;  // a reading was taken in frame `lastFrame`
    long lastFrame = 0;
    double unclockedTime = 0.0;
};

DetectorState& State() {
    static DetectorState state;
    return state;
}

// Without a running clock (a bare test) every call is a new frame of a nominal 60 Hz.
constexpr double kUnclockedStep = 1.0 / 60.0;

}  // namespace

void MagnetDetector::Enable(bool enabled) {
    DetectorState& s = State();
    s.filter.Reset();
    s.clicked = false;
    s.sampled = false;
    s.enabled = enabled;
    Input::Get().SetCompassEnabled(enabled);
}

bool MagnetDetector::enabled() { return State().enabled; }

bool MagnetDetector::CheckClick() {
    DetectorState& s = State();
    if (!s.enabled) return false;
    Clock* clock = Time::clock();
    double time = 0.0;
    if (clock) {
        if (s.sampled && clock->frameCount() == s.lastFrame) return s.clicked;
        s.lastFrame = clock->frameCount();
        time = clock->unscaledTime();
    } else {
        time = s.unclockedTime += kUnclockedStep;
    }
    s.sampled = true;
    const Input& input = Input::Get();
    // Someone else switched the compass off: it delivers nothing, so nothing is learnt.
    if (input.compassEnabled() && s.filter.Feed(input.compassRawVector(), time)) s.clicked = true;
    return s.clicked;
}

void MagnetDetector::ResetClick() { State().clicked = false; }

void MagnetDetector::InjectClick() {
    DetectorState& s = State();
    if (s.enabled) s.clicked = true;
}

const MagnetClickFilter& MagnetDetector::filter() { return State().filter; }

}  // namespace sg
