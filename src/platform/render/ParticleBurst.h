#pragma once
// A one-shot burst of glowing particles (explosions). Play() throws `maxParticles` out from
// the object's position in random directions; they fly on in world space, grow and fade over
// `lifetime` seconds of game time, and are drawn additively as camera-facing squares. The
// particles live in a fixed array, so playing allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/RenderFrame.h"

namespace sg {

class ParticleBurst : public Component {
public:
    int maxParticles = 48;
    float lifetime = 1.0f;
    float speedMin = 2.0f, speedMax = 10.0f;
    float startSize = 0.6f, endSize = 2.0f;
    Vec4 startColor{1.0f, 0.85f, 0.4f, 1.0f};
    Vec4 endColor{0.9f, 0.2f, 0.05f, 0.0f};
    float scale = 1.0f;  // multiplies speeds and sizes
    uint32_t seed = 1;   // its own stream, so the game's Random is left alone
    // Sparks: this share of the particles flies `sparkSpeed` times as fast, small and hot.
    float sparkShare = 0.0f;
    float sparkSpeed = 3.0f;
    float sparkSize = 0.3f;  // of the particles' size
    Vec4 sparkColor{1.0f, 0.9f, 0.6f, 1.0f};
    // The flash of a Play(): one bright square at the origin, `flashSize` across at its widest,
    // swelling and fading over `flashTime` seconds. 0: none.
    float flashTime = 0.0f;
    float flashSize = 0.0f;
    Vec4 flashColor{1.0f, 0.95f, 0.8f, 1.0f};

    void Play() {
        Emit(maxParticles);
        flashAge_ = 0.0f;
    }
    void Emit(int count);
    void Stop() {
        alive_ = 0;
        flashAge_ = -1.0f;
    }
    bool isPlaying() const { return alive_ > 0 || flashAge_ >= 0.0f; }
    int aliveCount() const { return alive_; }

    // The renderer advances the burst once per frame and builds it per camera.
    void Simulate(float dt);
    void AppendGeometry(const Quat& cameraRotation, std::vector<ColorVertex>& out) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        bool spark = false;
    };
    float NextUnit();  // 0…1

    std::vector<Particle> particles_;
    int alive_ = 0;
    float flashAge_ = -1.0f;  // < 0: no flash showing
    Vec3 flashAt_{0.0f};
    uint32_t state_ = 0;
    Handle<ParticleBurst> effect_;  // its place in the renderer's list while switched on
};

}  // namespace sg
