#pragma once
// The comfort vignette of the play scene: while the view turns faster than a brisk head turn,
// or the craft speeds up or slows down hard, the edges of the view dim, in both eyes, so the
// eyes see less of a motion the body does not feel. It eases in quickly and out slowly; its
// depth is the player's option (off, low, high). Off, it sleeps and the renderer draws no pass.

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace sg {

class ComfortVignette : public Component {
public:
    static constexpr float kTurnThreshold = 45.0f;  // degrees per second, about a brisk head turn
    static constexpr float kTurnFull = 120.0f;      // fully dim from here
    static constexpr float kAccelThreshold = 8.0f;  // units per second², about half the cruise speed in 2 s
    static constexpr float kAccelFull = 30.0f;
    static constexpr float kLowStrength = 0.55f;  // edge darkness at full motion
    static constexpr float kHighStrength = 0.9f;

    float strength() const { return shown; }  // as last handed to the renderer

    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    float level = 0.0f;  // the option's strength
    float shown = 0.0f;
    bool seen = false;  // a first frame gives nothing to compare with
    Quat lastRotation{1, 0, 0, 0};
    Vec3 lastPosition{0.0f}, lastVelocity{0.0f};
};

}  // namespace sg
