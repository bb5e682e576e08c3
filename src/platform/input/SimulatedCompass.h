#pragma once
// The compass of a machine that has none (SDL reports no magnetometer): a steady, Earth-like
// field, and on request the spike a viewer's magnet makes as it slides past the phone, so the
// magnet trigger can be played and tested on a desktop (the M key). The spike adds to any
// field a source did report.

#include "platform/core/MathUtil.h"

namespace sg {

class SimulatedCompass {
public:
    // µT in the phone's frame: a mid-latitude field, about 48 µT, pointing north and down.
    static inline const Vec3 kEarthField{0.0f, -40.0f, 26.0f};
    static inline const Vec3 kPullField{220.0f, 90.0f, -60.0f};  // what the magnet adds at its nearest
    static constexpr float kHoldTime = 0.08f;                    // s at full strength
    static constexpr float kReleaseTime = 0.05f;                 // s to fade out again

    void StartPull() { pressed_ = true; }  // a press of M
    void Advance(float dt);                // once per frame, after any StartPull of the frame
    bool pulling() const { return sincePull_ < kEnd; }
    Vec3 Spike() const;  // what the magnet adds now

private:
    static constexpr float kEnd = kHoldTime + kReleaseTime;

    float sincePull_ = kEnd;
    bool pressed_ = false;
    bool queued_ = false;  // pressed while the last spike showed: pulled after a frame at rest
};

}  // namespace sg
