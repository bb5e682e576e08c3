#include "input/MagneticClick.h"

#include "platform/input/Input.h"

namespace sg {

void MagneticClick::init() {
    Input& input = Input::Get();
    input.SetCompassEnabled(true);
    // Two readings each, as a sensor that has just been switched on may not agree with itself.
    magnetMagn = glm::length(input.compassRawVector());
    magnetBaseLine = glm::length(input.compassRawVector());
    tiltedBaseLine = glm::length(input.acceleration());
    tiltedMagn = glm::length(input.acceleration());
}

void MagneticClick::magUpdate(const Vec3& acc, const Vec3& compass) {
    const float change = glm::length(acc - lastTiltVector);
    lastTiltVector = acc;
    const float field = glm::length(compass);
    tiltedMagn = (change + tiltedMagn * float(N_FastFIR_tilted - 1)) / float(N_FastFIR_tilted);
    magnetMagn = (field + magnetMagn * float(N_FastFIR_magnet - 1)) / float(N_FastFIR_magnet);
    tiltedBaseLine = (change + tiltedBaseLine * float(N_SlowFIR - 1)) / float(N_SlowFIR);
    magnetBaseLine = (field + magnetBaseLine * float(N_SlowFIR - 1)) / float(N_SlowFIR);

    // The float values widened, against double constants: a tiltedMagn of 0.2f is not below 0.2.
    const float ratio = magnetMagn / magnetBaseLine;
    if (double(tiltedMagn) < 0.2 && double(ratio) > 1.1) {
        if (!clickReported) click = true;
        clickReported = true;
    } else {
        clickReported = false;
    }
}

bool MagneticClick::clicked() {
    if (!click) return false;
    click = false;
    return true;
}

}  // namespace sg
