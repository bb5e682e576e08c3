#pragma once
// A magnet click detector of the system's own, kept complete beside the platform's
// MagnetDetector (which the game uses): fast and slow moving averages of the field's strength
// and of the change of acceleration; a click is the field rising more than 10 % above its slow
// baseline while the phone is held still, reported once per rise.
//
//   MagneticClick m; m.init();
//   each frame: m.magUpdate(input.acceleration(), input.compassRawVector());
//   if (m.clicked()) …

#include <cstdint>

#include "platform/core/MathUtil.h"

namespace sg {

class MagneticClick {
public:
    float tiltedBaseLine = 0.0f;  // slow average of the acceleration change, g
    float magnetBaseLine = 0.0f;  // slow average of the field strength, µT
    float tiltedMagn = 0.0f;      // fast averages of the same
    float magnetMagn = 0.0f;

    void init();  // compass on; the four averages seeded from the current readings
    void magUpdate(const Vec3& acc, const Vec3& compass);
    bool clicked();  // true once per detected click

private:
    Vec3 lastTiltVector{0.0f};
    int32_t N_SlowFIR = 25;
    int32_t N_FastFIR_magnet = 3;
    int32_t N_FastFIR_tilted = 5;
    bool click = false;
    bool clickReported = false;
};

}  // namespace sg
