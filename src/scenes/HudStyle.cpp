/*
 * Sets the HUD palette and converts angles at the eye to canvas units by tangent projection.
 */
#include "scenes/HudStyle.h"

#include <cmath>

namespace sg {

const Vec4 HudStyle::kInk(0.9f, 0.96f, 1.0f, 1.0f);
const Vec4 HudStyle::kAccent(0.45f, 0.85f, 1.0f, 1.0f);
const Vec4 HudStyle::kAlert(1.0f, 0.45f, 0.35f, 1.0f);
const Vec4 HudStyle::kPanel(0.02f, 0.05f, 0.1f, 0.78f);

float HudStyle::Units(float degrees) {
    // 360 / tan 30° is about 623.5, so 2.2° gives about 23.95 and FontSize returns 24.
    const float perTan = kCanvasHeight / (2.0f * std::tan(0.5f * kCameraFieldOfView * MathUtil::kDeg2Rad));
    return perTan * std::tan(degrees * MathUtil::kDeg2Rad);
}

int HudStyle::FontSize(float degrees) { return int(std::lround(Units(degrees))); }

}  // namespace sg
