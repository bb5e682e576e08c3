#pragma once
// Finds magnet clicks in a stream of compass readings, one reading at a time.
//
// A viewer's magnet, slid past the phone, lifts the field's strength far above the ambient
// field for a moment. The ambient strength is tracked slowly upward and quickly downward, so
// a slow drift or the steel of a passing fridge is followed without a click, and a magnet that
// comes back down re-arms at once. Turning the head turns the field but hardly changes its
// strength, so only the strength is looked at. A pull is one click however long it is held; a
// pull held past `maxHold` becomes the new ambient field, so its release clicks nothing.
//
// Readings that are not finite, near zero (a compass that delivers nothing) or absurdly large
// are skipped without touching the state; so are time stamps that do not move forward.

#include "platform/core/MathUtil.h"

namespace sg {

class MagnetClickFilter {
public:
    struct Settings {
        float riseMin = 40.0f;          // µT above the ambient strength that makes a pull...
        float riseRelative = 0.8f;      // ...or this share of the ambient strength, if more
        float releaseShare = 0.5f;      // below this share of the pull threshold: released
        float ambientRiseTime = 1.5f;   // s, time constant of the ambient following a rise
        float ambientFallTime = 0.2f;   // s, and following a fall
        float warmUpTime = 0.25f;       // s after the first reading: settle, no clicks
        float warmUpTrackTime = 0.05f;  // s, time constant while warming up
        float maxHold = 3.0f;           // s a pull may last before it counts as the ambient
        float maxGap = 1.0f;            // s without a usable reading: start over
    };

    MagnetClickFilter() = default;
    explicit MagnetClickFilter(const Settings& settings) : settings_(settings) {}

    void Reset();  // forget everything; the next usable reading starts afresh
    // One reading (µT) at `time` (s, increasing). True on the reading that starts a click.
    bool Feed(const Vec3& field, double time);

    static bool IsUsable(const Vec3& field);
    bool pulled() const { return state_ == State::Pulled; }
    float ambient() const { return ambient_; }  // µT, strength without the magnet
    float pullThreshold() const;                // µT above ambient()
    const Settings& settings() const { return settings_; }

private:
    enum class State { Empty, WarmingUp, Armed, Pulled };

    void Seed(float strength, double time);
    void Follow(float strength, float dt, float timeConstant);

    Settings settings_;
    State state_ = State::Empty;
    float ambient_ = 0.0f;
    double lastTime_ = 0.0;
    double stateSince_ = 0.0;
};

}  // namespace sg
