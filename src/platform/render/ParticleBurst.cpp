/*
 * Keeps a burst's particles packed at the front of a fixed array: Emit fills free slots, Simulate
 * ages and moves them and closes gaps, and AppendGeometry turns the live ones and the flash into
 * squares for one camera. Being switched on or off adds the burst to the renderer's list or takes
 * it out.
 */
#include "platform/render/ParticleBurst.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace sg {

void ParticleBurst::OnCreate() {
    particles_.resize(size_t(maxParticles > 0 ? maxParticles : 1));
    // NextUnit is a xorshift, which would stay at zero for good; the added constant gives seed 0 a
    // usable start.
    state_ = seed * 747796405u + 2891336453u;
}

void ParticleBurst::OnEnable() {
    if (!effect_) effect_ = Renderer::Get().bursts().Add(*this);
}

void ParticleBurst::OnDisable() { Renderer::Get().bursts().Remove(effect_); }

void ParticleBurst::OnDestroy() { OnDisable(); }

float ParticleBurst::NextUnit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ & 0xffffffu) / float(0xffffff);
}

void ParticleBurst::Emit(int count) {
    // Lets a burst be played before OnCreate has run. The array's size is set there, so a later
    // change of maxParticles does not enlarge it.
    if (particles_.empty()) OnCreate();
    const Vec3 origin = transform().position();
    // Particles beyond the free slots are dropped.
    for (int i = 0; i < count && alive_ < int(particles_.size()); ++i) {
        // Uniform on the sphere: z uniform in −1…1, angle uniform.
        const float z = NextUnit() * 2.0f - 1.0f, a = NextUnit() * 6.2831853f;
        const float r = std::sqrt(1.0f - z * z);
        const Vec3 dir(r * std::cos(a), r * std::sin(a), z);
        const bool spark = sparkShare > 0.0f && NextUnit() < sparkShare;
        const float speed =
            (speedMin + (speedMax - speedMin) * NextUnit()) * scale * (spark ? sparkSpeed : 1.0f);
        // Starting up to 15% into their life keeps the particles from all vanishing in the same
        // frame.
        particles_[size_t(alive_++)] = Particle{origin, dir * speed, NextUnit() * 0.15f * lifetime, spark};
    }
    flashAt_ = origin;
}

void ParticleBurst::Simulate(float dt) {
    if (flashAge_ >= 0.0f) {
        flashAge_ += dt;
        if (flashAge_ >= flashTime) flashAge_ = -1.0f;
    }
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[size_t(i)];
        p.age += dt;
        if (p.age >= lifetime) {
            // The last live particle fills the gap, and i stays put so that it is still advanced
            // this frame. Order is not kept.
            p = particles_[size_t(--alive_)];
            continue;
        }
        p.position += p.velocity * dt;
        // The exponential makes the slowing independent of frame rate: after one second about 22%
        // of the speed is left.
        p.velocity *= std::exp(-1.5f * dt);  // drag, so the cloud slows as it spreads
        ++i;
    }
}

void ParticleBurst::AppendGeometry(const Quat& cameraRotation, std::vector<ColorVertex>& out) const {
    const Vec3 right = cameraRotation * Vec3(1, 0, 0), up = cameraRotation * Vec3(0, 1, 0);
    auto square = [&](const Vec3& at, float h, const Vec4& c) {
        const Vec3 r = right * h, u = up * h;
        out.push_back({at - r - u, c, {0, 0}});
        out.push_back({at - r + u, c, {0, 1}});
        out.push_back({at + r + u, c, {1, 1}});
        out.push_back({at - r - u, c, {0, 0}});
        out.push_back({at + r + u, c, {1, 1}});
        out.push_back({at + r - u, c, {1, 0}});
    };
    if (flashAge_ >= 0.0f && flashTime > 0.0f) {
        const float t = flashAge_ / flashTime;
        const float fade = (1.0f - t) * (1.0f - t);
        // A quarter of the way through, the square is 0.75 of its full width and its alpha is down
        // to 0.56.
        square(flashAt_, 0.5f * scale * flashSize * (0.5f + 0.5f * std::sqrt(t)),
               Vec4(Vec3(flashColor), flashColor.a * fade));
    }
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[size_t(i)];
        const float t = lifetime > 0.0f ? p.age / lifetime : 1.0f;
        const float h = 0.5f * scale * MathUtil::Lerp(startSize, endSize, t);
        if (p.spark)
            square(p.position, h * sparkSize, Vec4(Vec3(sparkColor), sparkColor.a * (1.0f - t)));
        else
            square(p.position, h, glm::mix(startColor, endColor, t));
    }
}

}  // namespace sg
