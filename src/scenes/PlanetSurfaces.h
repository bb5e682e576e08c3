#pragma once
// The looks of the tour's bodies, painted in code: equirectangular maps for the UV spheres
// (column = longitude, row = latitude from the south pole up, as the sphere's uv runs), the
// radial strip of Saturn's rings and the Sun's glow. Each map is seeded, so a run is repeatable.

#include <cstdint>
#include <memory>

#include "platform/core/MathUtil.h"

namespace sg {

class Texture;

enum class Surface : uint8_t {
    Sun,
    Mercury,
    Venus,
    Earth,
    Mars,
    Jupiter,
    Saturn,
    Uranus,
    Neptune,
    Pluto,
    Moon,      // grey, maria and craters
    Io,        // sulphur yellow, volcanic spots
    Europa,    // white ice, red-brown cracks
    Ganymede,  // grey-brown, bright grooved patches
    Callisto,  // dark, densely cratered
    Titan,     // orange haze
    Triton,    // pinkish ice
    Rock,      // Phobos, Deimos
};

class PlanetSurfaces {
public:
    static std::shared_ptr<Texture> Map(Surface surface, int width);  // width × width/2
    // uv.x across the ring from its inner to its outer edge; alpha is the ring's density.
    static std::shared_ptr<Texture> SaturnRings(int width = 512);
    // A soft round glow with a few rays; alpha is its strength.
    static std::shared_ptr<Texture> Glow(int size, int rays, const Vec3& colour);
    // A bright ring peaking at `limb` (0…1 of the half width) and fading outward at `falloff`
    // per half width: an atmosphere seen edge-on round a body's disc, or the Sun's corona.
    static std::shared_ptr<Texture> Halo(int size, float limb, float falloff, const Vec3& colour);
};

}  // namespace sg
