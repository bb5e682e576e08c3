/*
 * Builds textures on the CPU, one texel at a time. A sphere map goes through PaintSphere, which
 * turns each texel into a direction and latitude and asks the surface's lambda for a colour. The
 * lambdas layer seeded noise from Fbm, craters or latitude bands with Mix and SmoothStep, later
 * layers covering earlier ones. Glow and Halo share PaintDisc, which takes an alpha function
 * instead, and the ring strip is filled directly from radius. There is no mutable shared state, so
 * the functions can be called in any order, and equal arguments give equal pixels.
 */
#include "scenes/PlanetSurfaces.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace sg {

namespace {

constexpr float kPi = 3.14159265358979f;

// Value noise on a lattice in 3D, sampled at points on the unit sphere so maps have no seam.
uint32_t Hash(int x, int y, int z, uint32_t seed) {
    // The casts to unsigned let negative lattice coordinates wrap in a defined way, as half of the
    // sphere's points have them on each axis.
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(z) * 0xcb1ab31fu ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// The low 16 bits become a value from 0 to 1, both ends included.
float Lattice(int x, int y, int z, uint32_t seed) { return float(Hash(x, y, z, seed) & 0xffffu) / 65535.0f; }

// The slope is zero at 0 and 1, which hides the creases at lattice cell borders. It expects t in
// 0…1; for example 0.25 gives 0.156.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float Noise(const Vec3& p, uint32_t seed) {
    // Floor, not truncation, picks the cell: -0.3 belongs to cell -1 with fraction 0.7. Truncating
    // would fold the pattern around zero.
    const Vec3 f = glm::floor(p);
    const int x = int(f.x), y = int(f.y), z = int(f.z);
    const Vec3 t = p - f;
    const float u = Smooth(t.x), v = Smooth(t.y), w = Smooth(t.z);
    auto L = [&](int dx, int dy, int dz) { return Lattice(x + dx, y + dy, z + dz, seed); };
    // The eight corners are blended along x, then y, then z. Neighbouring cells share corners, so
    // the noise is continuous, and a blend of corner values stays in 0…1.
    const float x00 = L(0, 0, 0) + (L(1, 0, 0) - L(0, 0, 0)) * u;
    const float x10 = L(0, 1, 0) + (L(1, 1, 0) - L(0, 1, 0)) * u;
    const float x01 = L(0, 0, 1) + (L(1, 0, 1) - L(0, 0, 1)) * u;
    const float x11 = L(0, 1, 1) + (L(1, 1, 1) - L(0, 1, 1)) * u;
    const float y0 = x00 + (x10 - x00) * v, y1 = x01 + (x11 - x01) * v;
    return y0 + (y1 - y0) * w;
}

// Fractal sum, 0…1.
float Fbm(const Vec3& p, int octaves, uint32_t seed) {
    // Needs at least one octave, since zero would divide 0 by 0 at the end. Dividing by the summed
    // amplitudes keeps the range: three octaves add up to 0.875.
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    Vec3 q = p;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has its own seed, so the layers do not repeat one pattern at different
        // sizes.
        sum += amp * Noise(q, seed + uint32_t(i) * 101u);
        norm += amp;
        amp *= 0.5f;
        // Slightly off 2, so the lattices of successive octaves do not line up.
        q *= 2.03f;
    }
    return sum / norm;
}

// The clamp lets callers pass weights that overshoot 1, as the Sun and the rings do.
Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * MathUtil::Clamp01(t); }
// With a above b the step falls instead of rising: SmoothStep(0.16, 0.1, x) is 0 at 0.16, 0.5 at
// 0.13 and 1 at 0.1. The spots and edge fades rely on this. a and b must differ.
float SmoothStep(float a, float b, float x) { return Smooth(MathUtil::Clamp01((x - a) / (b - a))); }
Vec3 Rgb(int r, int g, int b) { return Vec3(float(r), float(g), float(b)) / 255.0f; }

// Craters: a darker floor with a bright rim, from a cell grid on the sphere's direction.
float Craters(const Vec3& n, float cells, uint32_t seed, float density) {
    // One lattice cell is 1/cells of the sphere's radius, so a larger `cells` gives smaller, more
    // numerous craters.
    const Vec3 p = n * cells;
    const Vec3 f = glm::floor(p);
    float shade = 0.0f;
    // The 27 cells around the point are enough: the widest crater is 0.7 cells in radius and its
    // rim ends at 1.25 times that, 0.875 cells, short of the full cell to anything farther away.
    // Larger radii would get cut off at cell borders.
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = int(f.x) + dx, cy = int(f.y) + dy, cz = int(f.z) + dz;
                // `density` is the share of cells that hold a crater, so 0.55 fills roughly 55 %
                // of them.
                if (Lattice(cx, cy, cz, seed) > density) continue;
                const Vec3 centre = Vec3(float(cx), float(cy), float(cz)) +
                                    Vec3(Lattice(cx, cy, cz, seed + 1), Lattice(cx, cy, cz, seed + 2),
                                         Lattice(cx, cy, cz, seed + 3));
                const float radius = 0.25f + 0.45f * Lattice(cx, cy, cz, seed + 4);
                // Distance in crater radii: below 1 is floor, 1 to 1.25 is rim.
                const float d = glm::length(p - centre) / radius;
                // The floor runs from -0.35 at the centre to -0.14 at its edge, and the rim from
                // +0.25 down to 0. Where one crater's floor meets another's rim, the cell visited
                // later wins; two overlapping floors keep the darker value.
                if (d < 1.0f)
                    shade = std::min(shade, -0.35f * (1.0f - d * d * 0.6f));
                else if (d < 1.25f)
                    shade = std::max(shade, 0.25f * (1.25f - d) / 0.25f);
            }
    // In -0.35…0.25, meant to be added to 1 as a brightness factor; callers scaling it up must
    // keep that factor positive.
    return shade;
}

template <class Paint>
std::shared_ptr<Texture> PaintSphere(int width, Paint&& paint) {
    // At least two rows, so even a tiny width has a texel row for each hemisphere.
    const int height = std::max(2, width / 2);
    auto t = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y) {
        const float v = (float(y) + 0.5f) / float(height);  // the sphere's uv.y: 0 south, 1 north
        // Angle from the north pole. For v = 0.25 it is 135°, which makes the latitude -45°.
        const float theta = (1.0f - v) * kPi;
        const float lat = 90.0f - theta * MathUtil::kRad2Deg;
        for (int x = 0; x < width; ++x) {
            const float phi = (float(x) + 0.5f) / float(width) * 2.0f * kPi;
            // A unit vector with +y north; longitude 0 faces +z and a quarter turn faces +x. The
            // first and last columns are neighbours in direction, so noise sampled here meets
            // across the map's edge.
            const Vec3 n(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
            Vec4 c = paint(n, lat);
            // Crater rims and band streaks can push a channel above 1, and converting an
            // out-of-range float to uint8_t is undefined, so the clamp must come before the write.
            c = glm::clamp(c, Vec4(0.0f), Vec4(1.0f));
            t->SetPixel(x, y, uint8_t(c.r * 255.0f + 0.5f), uint8_t(c.g * 255.0f + 0.5f),
                        uint8_t(c.b * 255.0f + 0.5f), uint8_t(c.a * 255.0f + 0.5f));
        }
    }
    return t;
}

// Latitude bands with turbulent edges: the gas giants.
// A square of one colour whose alpha(px, py), px and py in -1…1 from its centre, paints a
// disc: the sprites of glows and halos.
template <class Alpha>
std::shared_ptr<Texture> PaintDisc(int size, const Vec3& colour, Alpha&& alpha) {
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Texel centres, so the disc is symmetric: a size of 4 gives -0.75, -0.25, 0.25 and
            // 0.75.
            const float px = (float(x) + 0.5f) / float(size) * 2.0f - 1.0f;
            const float py = (float(y) + 0.5f) / float(size) * 2.0f - 1.0f;
            // Sums above 1, such as the middle of Glow, flatten to full alpha here.
            const float v = MathUtil::Clamp01(alpha(px, py));
            // Transparent texels keep the colour too, so filtering does not darken the disc's
            // edge. The colour is not clamped, so its channels must already be in 0…1.
            t->SetPixel(x, y, uint8_t(colour.r * 255.0f), uint8_t(colour.g * 255.0f),
                        uint8_t(colour.b * 255.0f), uint8_t(v * 255.0f));
        }
    return t;
}

Vec3 Bands(const Vec3& n, float lat, const Vec3* palette, int colours, float bandsPerHemisphere,
           float turbulence, uint32_t seed) {
    // The noise is centred on zero, so edges shift by up to half of `turbulence`, as a fraction of
    // 90°: 0.06 moves them by at most 2.7°.
    const float warp = (Fbm(n * 3.0f, 4, seed) - 0.5f) * turbulence;
    const float x = (lat / 90.0f + warp) * bandsPerHemisphere;
    const float band = x - std::floor(x);
    // Adding 1000 keeps the remainder non-negative south of the equator: floor -3 with six colours
    // gives 997 % 6 = 1. Changing the offset can shift which colour each band gets.
    const int i = int(std::floor(x) + 1000.0f) % colours;
    const int j = (i + 1) % colours;
    // The first 60 % of a band is flat and the rest blends into the next colour, which is where
    // the next band starts, so there is no hard jump.
    const Vec3 base = Mix(palette[i], palette[j], SmoothStep(0.6f, 1.0f, band));
    // Noise squeezed along y and stretched along x and z gives thin streaks that follow the
    // latitude lines.
    const float fine = Fbm(Vec3(n.x * 2.0f, n.y * 40.0f, n.z * 2.0f), 3, seed + 7);
    return base * (0.88f + 0.24f * fine);
}

Vec4 Opaque(const Vec3& c) { return Vec4(c, 1.0f); }

}  // namespace

// The work grows with the square of `width`, with many noise samples per texel. Seeds differ
// between surfaces so that they do not share features; changing one redraws that body.
std::shared_ptr<Texture> PlanetSurfaces::Map(Surface surface, int width) {
    switch (surface) {
        case Surface::Sun:
            return PaintSphere(width, [](const Vec3& n, float) {
                const float cells = Fbm(n * 18.0f, 3, 11);
                const float large = Fbm(n * 4.0f, 3, 12);
                // Fbm gathers around 0.5, so a threshold as high as 0.74 leaves just a few small
                // spots.
                const float spots = SmoothStep(0.74f, 0.8f, Fbm(n * 6.0f, 4, 13));
                Vec3 c = Mix(Rgb(255, 170, 40), Rgb(255, 246, 200), cells * 0.8f + large * 0.5f);
                c = Mix(c, Rgb(150, 60, 10), spots * 0.8f);
                return Opaque(c);
            });
        case Surface::Mercury:
            return PaintSphere(width, [](const Vec3& n, float) {
                const float g = Fbm(n * 5.0f, 5, 21);
                Vec3 c = Mix(Rgb(95, 88, 82), Rgb(175, 165, 152), g);
                // Large craters plus a weaker layer of small ones. The factor stays between 0.44
                // and 1.4.
                c *= 1.0f + Craters(n, 9.0f, 22, 0.55f) + 0.6f * Craters(n, 22.0f, 23, 0.4f);
                return Opaque(c);
            });
        case Surface::Venus:
            return PaintSphere(width, [](const Vec3& n, float lat) {
                // Sampling y three times as densely as x and z draws the clouds out east to west,
                // and the inner noise shifts y by up to 3 cells to bend them.
                const float swirl =
                    Fbm(Vec3(n.x * 3.0f, n.y * 9.0f + Fbm(n * 2.0f, 3, 31) * 3.0f, n.z * 3.0f), 5, 32);
                Vec3 c = Mix(Rgb(196, 150, 88), Rgb(246, 226, 176), swirl);
                c = Mix(c, Rgb(250, 238, 205), SmoothStep(55.0f, 85.0f, std::fabs(lat)) * 0.6f);
                return Opaque(c);
            });
        case Surface::Earth:
            return PaintSphere(width, [](const Vec3& n, float lat) {
                // A height field: the broad noise shapes the continents and the finer one moves
                // the coast by up to 0.06 either way.
                const float h = Fbm(n * 2.2f, 7, 41) + 0.12f * (Fbm(n * 9.0f, 3, 42) - 0.5f);
                const float alat = std::fabs(lat);
                Vec3 c;
                // 0.52 is sea level. The water and land ramps both start or end on it, so the
                // three values must change together.
                if (h < 0.52f) {
                    // Deeper water is darker; shallows near the coasts lighter.
                    c = Mix(Rgb(8, 28, 82), Rgb(26, 84, 150), SmoothStep(0.35f, 0.52f, h));
                } else {
                    const float dry = Fbm(n * 6.0f + Vec3(3.0f), 4, 43);
                    // Deserts need dry noise and a latitude near 22° in either hemisphere: full
                    // weight within 10° of it, about 0.65 at the equator, none beyond 62°.
                    const float desert = SmoothStep(0.5f, 0.7f, dry) *
                                         (1.0f - SmoothStep(10.0f, 40.0f, std::fabs(alat - 22.0f)));
                    c = Mix(Rgb(48, 104, 40), Rgb(110, 120, 60), SmoothStep(0.52f, 0.7f, h));
                    c = Mix(c, Rgb(196, 170, 112), desert);
                    c = Mix(c, Rgb(120, 108, 96), SmoothStep(0.66f, 0.74f, h) * 0.7f);
                }
                // Noise moves the ice edge by up to 7° of latitude. Ice is laid over sea and land
                // alike, before the clouds so that they can cover it.
                const float ice = SmoothStep(66.0f, 74.0f, alat + (Fbm(n * 8.0f, 3, 44) - 0.5f) * 14.0f);
                c = Mix(c, Rgb(236, 242, 248), ice);
                // Clouds: swirled white, thicker at mid latitudes.
                const Vec3 q = n * 3.0f + Vec3(Fbm(n * 4.0f, 3, 45), 0.0f, Fbm(n * 4.0f, 3, 46)) * 1.5f;
                const float cloud = SmoothStep(0.5f, 0.72f, Fbm(q, 6, 47));
                c = Mix(c, Rgb(250, 250, 252), cloud * 0.92f);
                return Opaque(c);
            });
        case Surface::Mars:
            return PaintSphere(width, [](const Vec3& n, float lat) {
                const float g = Fbm(n * 3.0f, 6, 51);
                const float dark = SmoothStep(0.5f, 0.62f, Fbm(n * 2.0f + Vec3(5.0f), 5, 52));
                Vec3 c = Mix(Rgb(150, 62, 28), Rgb(214, 120, 66), g);
                c = Mix(c, Rgb(92, 44, 26), dark * 0.7f);
                c *= 1.0f + 0.2f * Craters(n, 16.0f, 53, 0.2f);
                // Both poles get a cap, its edge varied by up to 4°.
                const float cap =
                    SmoothStep(76.0f, 82.0f, std::fabs(lat) + (Fbm(n * 7.0f, 3, 54) - 0.5f) * 8.0f);
                return Opaque(Mix(c, Rgb(240, 236, 230), cap));
            });
        case Surface::Jupiter:
            return PaintSphere(width, [](const Vec3& n, float lat) {
                // Static, so the palette is built once rather than per texel. The count passed to
                // Bands must match its length, as it bounds the index.
                static const Vec3 palette[] = {Rgb(236, 222, 196), Rgb(178, 122, 82),  Rgb(226, 200, 160),
                                               Rgb(150, 100, 72),  Rgb(240, 232, 214), Rgb(196, 150, 110)};
                Vec3 c = Bands(n, lat, palette, 6, 7.0f, 0.06f, 61);
                // The Great Red Spot, south of the equator.
                const Vec3 spot = glm::normalize(Vec3(0.8f, -0.38f, 0.45f));
                const Vec3 d = n - spot;
                // Weighting y more than x and z makes an oval: the outer edge at 0.16 reaches
                // about 0.23 sideways but 0.11 up and down.
                const float e = std::sqrt(d.x * d.x * 0.5f + d.y * d.y * 2.2f + d.z * d.z * 0.5f);
                c = Mix(c, Rgb(190, 82, 50), SmoothStep(0.16f, 0.1f, e));
                return Opaque(c);
            });
        case Surface::Saturn:
            return PaintSphere(width, [](const Vec3& n, float lat) {
                static const Vec3 palette[] = {Rgb(234, 214, 164), Rgb(206, 176, 118), Rgb(226, 204, 150),
                                               Rgb(190, 160, 108)};
                // The very low turbulence keeps the band edges nearly straight, within about half
                // a degree.
                return Opaque(Bands(n, lat, palette, 4, 8.0f, 0.012f, 71));
            });
        case Surface::Uranus:
            return PaintSphere(width, [](const Vec3& n, float lat) {
                static const Vec3 palette[] = {Rgb(172, 222, 226), Rgb(156, 210, 218), Rgb(182, 228, 230)};
                return Opaque(Bands(n, lat, palette, 3, 4.0f, 0.02f, 81));
            });
        case Surface::Neptune:
            return PaintSphere(width, [](const Vec3& n, float lat) {
                static const Vec3 palette[] = {Rgb(62, 102, 206), Rgb(48, 84, 186), Rgb(78, 124, 220),
                                               Rgb(54, 92, 196)};
                Vec3 c = Bands(n, lat, palette, 4, 5.0f, 0.05f, 91);
                const Vec3 d = n - glm::normalize(Vec3(-0.6f, -0.35f, 0.7f));
                c = Mix(c, Rgb(28, 40, 110),
                        SmoothStep(0.14f, 0.08f, glm::length(d * Vec3(0.7f, 1.6f, 0.7f))));
                const float streak =
                    SmoothStep(0.72f, 0.8f, Fbm(Vec3(n.x * 4.0f, n.y * 30.0f, n.z * 4.0f), 3, 92));
                return Opaque(Mix(c, Rgb(230, 240, 255), streak * 0.8f));
            });
        case Surface::Pluto:
            return PaintSphere(width, [](const Vec3& n, float) {
                const float g = Fbm(n * 3.0f, 5, 101);
                Vec3 c = Mix(Rgb(120, 84, 62), Rgb(212, 186, 160), g);
                // The bright heart-shaped plain.
                const Vec3 d = n - glm::normalize(Vec3(0.9f, 0.15f, 0.3f));
                // The noise adds 0 to 0.1 to the distance, so it eats into the plain unevenly and
                // breaks up its round outline.
                const float heart = SmoothStep(0.5f, 0.35f, glm::length(d) + 0.1f * Fbm(n * 6.0f, 3, 102));
                return Opaque(Mix(c, Rgb(238, 228, 214), heart));
            });
        case Surface::Moon:
            return PaintSphere(width, [](const Vec3& n, float) {
                const float maria = SmoothStep(0.52f, 0.6f, Fbm(n * 1.8f, 5, 111));
                Vec3 c = Mix(Rgb(168, 166, 160), Rgb(74, 74, 78), maria);
                c *= 0.9f + 0.2f * Fbm(n * 10.0f, 3, 112);
                c *= 1.0f + Craters(n, 8.0f, 113, 0.5f) + 0.7f * Craters(n, 20.0f, 114, 0.35f);
                return Opaque(c);
            });
        case Surface::Io:
            return PaintSphere(width, [](const Vec3& n, float) {
                Vec3 c = Mix(Rgb(222, 196, 84), Rgb(244, 236, 160), Fbm(n * 4.0f, 5, 121));
                const float spots = SmoothStep(0.7f, 0.76f, Fbm(n * 9.0f, 3, 122));
                c = Mix(c, Rgb(60, 36, 20), spots);
                // Laid after the dark spots, so orange can partly cover them.
                c = Mix(c, Rgb(196, 90, 40), SmoothStep(0.62f, 0.7f, Fbm(n * 5.0f, 3, 123)) * 0.7f);
                return Opaque(c);
            });
        case Surface::Europa:
            return PaintSphere(width, [](const Vec3& n, float) {
                Vec3 c = Mix(Rgb(214, 200, 180), Rgb(244, 240, 232), Fbm(n * 3.0f, 4, 131));
                // Lines appear where the noise crosses 0.5: full strength on the crossing, gone
                // 0.03 away. Following a contour gives long thin cracks instead of blobs.
                const float crack = 1.0f - SmoothStep(0.0f, 0.03f, std::fabs(Fbm(n * 5.0f, 4, 132) - 0.5f));
                return Opaque(Mix(c, Rgb(150, 84, 52), crack * 0.8f));
            });
        case Surface::Ganymede:
            return PaintSphere(width, [](const Vec3& n, float) {
                // The narrow step around the middle of the noise splits the surface into two
                // distinct terrains.
                const float light = SmoothStep(0.45f, 0.55f, Fbm(n * 2.5f, 5, 141));
                Vec3 c = Mix(Rgb(96, 86, 76), Rgb(176, 168, 156), light);
                c *= 1.0f + 0.7f * Craters(n, 14.0f, 142, 0.35f);
                return Opaque(c);
            });
        case Surface::Callisto:
            return PaintSphere(width, [](const Vec3& n, float) {
                Vec3 c = Mix(Rgb(62, 54, 46), Rgb(118, 106, 90), Fbm(n * 4.0f, 4, 151));
                // The strongest crater contrast here, with the factor still positive at 0.51 in
                // the deepest floor.
                c *= 1.0f + 1.4f * Craters(n, 18.0f, 152, 0.6f);
                return Opaque(c);
            });
        case Surface::Titan:
            return PaintSphere(width, [](const Vec3& n, float lat) {
                Vec3 c = Mix(Rgb(196, 128, 46), Rgb(226, 170, 80), Fbm(n * 2.0f, 4, 161));
                return Opaque(Mix(c, Rgb(160, 100, 40), SmoothStep(40.0f, 90.0f, std::fabs(lat)) * 0.4f));
            });
        case Surface::Triton:
            return PaintSphere(width, [](const Vec3& n, float lat) {
                Vec3 c = Mix(Rgb(190, 160, 150), Rgb(236, 220, 214), Fbm(n * 4.0f, 5, 171));
                // Signed latitude and a falling step brighten the south alone: nothing at -20°, 30
                // % at -40°, 60 % from -60° on.
                return Opaque(Mix(c, Rgb(246, 236, 232), SmoothStep(-20.0f, -60.0f, lat) * 0.6f));
            });
        case Surface::Rock:
            return PaintSphere(width, [](const Vec3& n, float) {
                Vec3 c = Mix(Rgb(70, 62, 56), Rgb(120, 108, 96), Fbm(n * 5.0f, 4, 181));
                c *= 1.0f + Craters(n, 7.0f, 182, 0.5f);
                return Opaque(c);
            });
    }
    // A value outside the enum's cases gets a plain white map rather than a null pointer.
    return PaintSphere(width, [](const Vec3&, float) { return Vec4(1.0f); });
}

std::shared_ptr<Texture> PlanetSurfaces::SaturnRings(int width) {
    auto t = std::make_shared<Texture>(width, 4);
    for (int x = 0; x < width; ++x) {
        const float r = (float(x) + 0.5f) / float(width);  // 0 inner edge (C ring) … 1 outer (A ring)
        // C ring faint, B ring dense and bright, the Cassini division, the A ring with the Encke gap.
        float density = 0.25f + 0.1f * SmoothStep(0.0f, 0.25f, r);
        // Later tests override earlier ones, so their order matters: r = 0.65 is set to 0.85, then
        // 0.06. The gap at 0.9 is about 8 texels wide at 512 columns and can vanish below 67.
        if (r > 0.25f) density = 0.85f;
        if (r > 0.62f) density = 0.06f;
        if (r > 0.68f) density = 0.62f;
        if (r > 0.9f && r < 0.915f) density = 0.1f;
        // Only r varies, so the noise forms concentric ringlets; it scales the density by 0.75 to
        // 1.25.
        const float fine = Fbm(Vec3(r * 60.0f, 0.5f, 0.5f), 3, 191);
        density *= 0.75f + 0.5f * fine;
        const Vec3 c = Mix(Rgb(170, 150, 118), Rgb(236, 222, 190), SmoothStep(0.2f, 0.5f, r) * fine + 0.3f);
        // Fades the inner and outer 2 % to zero, so the ring has no hard rim.
        const float edge = SmoothStep(0.0f, 0.02f, r) * SmoothStep(1.0f, 0.98f, r);
        // The four rows are identical. The clamp matters, since 0.85 × 1.25 exceeds 1.
        for (int y = 0; y < 4; ++y)
            t->SetPixel(x, y, uint8_t(c.r * 255.0f), uint8_t(c.g * 255.0f), uint8_t(c.b * 255.0f),
                        uint8_t(MathUtil::Clamp01(density * edge) * 255.0f));
    }
    return t;
}

std::shared_ptr<Texture> PlanetSurfaces::Glow(int size, int rays, const Vec3& colour) {
    return PaintDisc(size, colour, [rays](float px, float py) {
        const float r = std::sqrt(px * px + py * py);
        const float a = std::atan2(py, px);
        const float core = std::exp(-r * r * 60.0f);
        const float halo = std::exp(-r * 5.0f) * 0.45f;
        // The cosine peaks `rays` times per turn and matches at ±180°, so no seam shows. The power
        // of 40 narrows the peaks: with six rays, 5° off one leaves about a quarter. Zero or fewer
        // rays gives none.
        const float ray = rays > 0 ? std::pow(std::fabs(std::cos(a * float(rays) * 0.5f)), 40.0f) *
                                         std::exp(-r * 3.5f) * 0.5f
                                   : 0.0f;
        // Reaches zero at the inscribed circle, so the square's corners and edges stay invisible.
        return (core + halo + ray) * SmoothStep(1.0f, 0.85f, r);
    });
}

std::shared_ptr<Texture> PlanetSurfaces::Halo(int size, float limb, float falloff, const Vec3& colour) {
    return PaintDisc(size, colour, [limb, falloff](float px, float py) {
        const float r = std::sqrt(px * px + py * py);
        // Stays 1 up to the limb, then decays: with a falloff of 10, 0.1 beyond it leaves 37 %.
        const float outside = std::exp(-std::max(r - limb, 0.0f) * falloff);
        // Rises over the last 0.12 before the limb, leaving the middle clear; the product with
        // `outside` peaks at the limb. A limb above 0.9 is dimmed by the edge fade.
        const float inside = SmoothStep(limb - 0.12f, limb, r);
        return outside * inside * SmoothStep(1.0f, 0.9f, r);
    });
}

}  // namespace sg
