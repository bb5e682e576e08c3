/*
 * Draws numbers and directions from a single 64-bit state shared by all callers. Every draw goes
 * through NextU32 and advances that state, so a run repeats only if the seed and the order of
 * calls are the same.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace sg {

uint64_t Random::state_ = 0x853c49e6748fea9bULL;

void Random::InitState(uint64_t seed) {
    // splitmix64 spreads small seeds (0, 1, 2…) over the whole state.
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    state_ = z ^ (z >> 31);
}

uint32_t Random::NextU32() {
    // PCG32 (XSH RR).
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() { return float(double(NextU32()) / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // The high half of the product scales the draw: in Range(0, 10), 2^31 gives 5.
    return int(int64_t(a) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

glm::vec3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float phi = Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// The cube root evens out the density, as volume grows with the radius cubed.
glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(value()); }

}  // namespace sg
