#pragma once
// Moves one body of the solar tour: each frame it carries the body along a circle about the
// vertical axis through its centre body and spins it about its own tilted axis, both at rates
// set by a period and scaled by SimpleViewer::timeScale. While drawOrbit is on, every body
// draws its whole orbit after each camera render as additive lines, brightest where the body
// has just been and fading round the circle.
//
// A full orbit takes 360 × period ÷ timeScale seconds, a full spin 360 × rotationPeriod ÷
// timeScale; negative periods turn the other way.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class SimpleSysObject : public Component {
public:
    static constexpr int32_t orbitSample = 100;    // segments of a drawn orbit (3.6° each)
    static inline bool drawOrbit = false;          // shared by all bodies; the viewer's O key
    static constexpr float scaleFactor = 0.0001f;  // scene units per unit of equatorialRadius

    // ---- Scene data ----------------------------------------------------------------------------
    float equatorialRadius = 0.0f;
    float polarRadius = 0.0f;         // no behaviour reads it
    Transform* moveAround = nullptr;  // the centre of the orbit; must be set
    float period = 1.0f;              // non-zero
    float axialTilt = 0.0f;           // degrees about the body's own z
    float rotationPeriod = 1.0f;      // non-zero

    // The orbital rotation so far (identity at creation).
    Quat moveAroundRotation() const { return moveAroundQuaternion; }

    void OnCreate() override;
    void OnFrame() override;
    void OnAfterRender(Camera& camera) override;

private:
    Transform* myTransform = nullptr;
    Vec3 initialVector{0.0f};
    Quat moveAroundQuaternion{1, 0, 0, 0};
    // The orbit angle kept in double and wrapped: a float quaternion multiplied up frame after
    // frame drifts off unit length, and the orbit's radius with it.
    double orbitDegrees_ = 0.0;
    static inline Vec4 _deltaColor{0.0f};
};

}  // namespace sg
