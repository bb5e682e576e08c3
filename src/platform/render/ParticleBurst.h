#pragma once
// A one-shot burst of glowing particles (explosions). Play() throws `maxParticles` out from
// the object's position in random directions; they fly on in world space, grow and fade over
// `lifetime` seconds of game time, and are drawn additively as camera-facing squares. The
// particles live in a fixed array, so playing allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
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

    void Play() { Emit(maxParticles); }
    void Emit(int count);
    void Stop() { alive_ = 0; }
    bool isPlaying() const { return alive_ > 0; }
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
    };
    float NextUnit();  // 0…1

    std::vector<Particle> particles_;
    int alive_ = 0;
    uint32_t state_ = 0;
    bool registered_ = false;
};

}  // namespace sg
