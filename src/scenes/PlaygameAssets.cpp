#include "scenes/PlaygameAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioAssets.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "scenes/SolarSystemBuilder.h"

namespace sg {

const Vec3 PlaygameAssets::kDuskSunDirection = glm::normalize(Vec3(-0.85f, 0.3f, 0.45f));
const Vec3 PlaygameAssets::kNebulaLightDirection = glm::normalize(Vec3(0.6f, 0.5f, -0.62f));

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSkyWidth = 640, kSkyHeight = 320;

uint32_t Hash(int x, int y, int z, uint32_t seed) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u ^ seed;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    return h ^ (h >> 16);
}

float Lattice(int x, int y, int z, uint32_t seed) { return float(Hash(x, y, z, seed) & 0xffffu) / 65535.0f; }

float Noise(const Vec3& p, uint32_t seed) {
    const int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y)), z0 = int(std::floor(p.z));
    const Vec3 f = p - Vec3(float(x0), float(y0), float(z0));
    const Vec3 s = f * f * (3.0f - 2.0f * f);
    auto l = [](float a, float b, float t) { return a + (b - a) * t; };
    auto c = [&](int i, int j, int k) { return Lattice(x0 + i, y0 + j, z0 + k, seed); };
    return l(l(l(c(0, 0, 0), c(1, 0, 0), s.x), l(c(0, 1, 0), c(1, 1, 0), s.x), s.y),
             l(l(c(0, 0, 1), c(1, 0, 1), s.x), l(c(0, 1, 1), c(1, 1, 1), s.x), s.y), s.z);
}

float Fbm(Vec3 p, uint32_t seed) {  // 0…1
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f;
    for (int octave = 0; octave < 4; ++octave, p *= 2.03f, amplitude *= 0.5f) {
        sum += amplitude * Noise(p, seed + uint32_t(octave) * 131u);
        norm += amplitude;
    }
    return sum / norm;
}

float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

struct SkyStyle {
    Vec3 deep, bright, knot;  // thin cloud, dense cloud, the bright knots inside it
    Vec3 bandNormal;          // the clouds crowd a band across the sky, square to this
    float bandWidth;
    float strength;
    uint32_t seed;
    Vec3 sunDirection{0.0f};  // zero: no sun
};

// An equirectangular sky laid out as MeshFactory::UvSphere maps it (u round the equator, the
// north pole at the last row), so each texel is coloured for the direction it is seen in.
std::shared_ptr<Texture> Sky(const SkyStyle& s) {
    auto tex = std::make_shared<Texture>(kSkyWidth, kSkyHeight);
    for (int y = 0; y < kSkyHeight; ++y) {
        const float theta = (1.0f - (float(y) + 0.5f) / float(kSkyHeight)) * kPi;
        for (int x = 0; x < kSkyWidth; ++x) {
            const float phi = (float(x) + 0.5f) / float(kSkyWidth) * 2.0f * kPi;
            const Vec3 d(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
            // Warped noise: swirls rather than blobs.
            const Vec3 warp(Fbm(d * 1.6f, s.seed), Fbm(d * 1.6f + Vec3(5.2f, 1.3f, 2.8f), s.seed),
                            Fbm(d * 1.6f + Vec3(1.7f, 9.2f, 4.1f), s.seed));
            const float n = Fbm(d * 2.6f + warp * 2.2f, s.seed + 7u);
            const float band = std::exp(-std::pow(glm::dot(d, s.bandNormal), 2.0f) / s.bandWidth);
            const float density = Smooth(0.38f, 0.78f, n) * (0.25f + 0.75f * band);
            Vec3 c = glm::mix(s.deep, s.bright, Smooth(0.45f, 0.8f, warp.x)) * density;
            c += s.knot * std::pow(Smooth(0.62f, 0.9f, n), 3.0f) * band;
            c *= s.strength;
            if (s.sunDirection != Vec3(0.0f)) {
                const float g = std::max(glm::dot(d, s.sunDirection), 0.0f);
                c += Vec3(1.0f, 0.78f, 0.5f) * (0.5f * std::pow(g, 600.0f) + 0.22f * std::pow(g, 40.0f)) +
                     Vec3(0.55f, 0.3f, 0.15f) * (0.12f * std::pow(g, 5.0f));
            }
            // A little dither, so the faint gradients do not show steps.
            const float dither = (float(Hash(x, y, 3, s.seed) & 0xffu) / 255.0f - 0.5f) / 255.0f;
            auto byte = [&](float v) { return uint8_t(std::clamp(v + dither, 0.0f, 1.0f) * 255.0f + 0.5f); };
            tex->SetPixel(x, y, byte(c.r), byte(c.g), byte(c.b), 255);
        }
    }
    return tex;
}

// Seen from inside: the same sphere with every triangle turned round.
std::shared_ptr<Mesh> InsideOut(std::shared_ptr<Mesh> m) {
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) std::swap(m->indices[i + 1], m->indices[i + 2]);
    for (Vec3& n : m->normals) n = -n;
    m->MarkChanged();
    return m;
}

// The bolt's hexagonal rod stood up along y (a turn, so the faces keep their winding): a unit
// bar for the radar's bearing lines and stalks, closed so that a mirrored stalk still shows.
std::shared_ptr<Mesh> UnitBar() {
    auto m = MeshFactory::Bolt(1.0f, 0.5f);
    for (Vec3& v : m->vertices) v = Vec3(v.x, v.z, -v.y);
    for (Vec3& n : m->normals) n = Vec3(n.x, n.z, -n.y);
    m->RecalculateBounds();
    return m;
}

// Two strokes meeting in a point at the top, soft at their edges.
std::shared_ptr<Texture> Chevron() {
    constexpr int kW = 96, kH = 64;
    auto tex = std::make_shared<Texture>(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float px = (float(x) + 0.5f) / float(kW) * 2.0f - 1.0f;  // −1…1
            const float py = 1.0f - (float(y) + 0.5f) / float(kH);         // 0 bottom … 1 top
            const float ridge = 1.0f - std::fabs(px);                      // the stroke's centre line
            const float d = std::fabs(py - ridge * 0.85f) - 0.12f;
            const float a =
                std::clamp(0.5f - d * float(kH) * 0.5f, 0.0f, 1.0f) * (std::fabs(px) < 0.95f ? 1.0f : 0.0f);
            tex->SetPixel(x, y, 255, 255, 255, uint8_t(a * 255.0f));
        }
    return tex;
}

// Clear-ish in the middle, full at the rim: a tint that leaves what is ahead readable.
std::shared_ptr<Texture> Vignette() {
    constexpr int kSize = 128;
    auto tex = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / float(kSize) * 2.0f - 1.0f;
            const float v = (float(y) + 0.5f) / float(kSize) * 2.0f - 1.0f;
            // Clear over the middle half of the view; full only at the rim, so a hit reads as
            // a flash at the edges and the target stays in plain sight.
            const float r = std::sqrt(u * u + v * v);
            const float a = Smooth(0.55f, 1.25f, r);
            tex->SetPixel(x, y, 255, 255, 255, uint8_t(a * 255.0f));
        }
    return tex;
}

}  // namespace

void PlaygameAssets::RegisterSprites(const PlaygameAssets& assets) {
    Sprites::Register("chevron", assets.chevron);
    Sprites::Register("vignette", assets.vignette);
}

std::shared_ptr<PlaygameAssets> PlaygameAssets::Make() {
    auto a = std::make_shared<PlaygameAssets>();
    for (int i = 0; i < kRockShapes; ++i)
        a->rocks[size_t(i)] =
            MeshFactory::RockyIcosphere(uint32_t(101 + 37 * i), 2, 0.28f + 0.04f * float(i % 3));
    // Pale hull, vermilion wings and fins: the enemy's colours.
    a->fighter = MeshFactory::Fighter({0.85f, 0.86f, 0.9f, 1.0f}, {0.95f, 0.36f, 0.12f, 1.0f});
    a->bolt = MeshFactory::Bolt(1.0f, 0.5f);
    a->skySphere = InsideOut(MeshFactory::UvSphere(0.5f, 48, 24));
    a->sunDisc = MeshFactory::UvSphere(0.5f, 24, 12);
    a->unitBox = UnitBar();
    a->quad = MeshFactory::Quad(1.0f);
    a->ring = MeshFactory::Ring(0.94f, 1.0f, 64);
    a->blipFighter = MeshFactory::FighterHull();
    a->blipRock = MeshFactory::RockyIcosphere(7u, 0, 0.35f);
    a->blipBolt = MeshFactory::Bolt(1.0f, 0.22f);
    a->nebula = Sky({.deep = {0.22f, 0.07f, 0.38f},
                     .bright = {0.04f, 0.4f, 0.5f},
                     .knot = {0.8f, 0.45f, 0.75f},
                     .bandNormal = glm::normalize(Vec3(0.3f, 1.0f, 0.2f)),
                     .bandWidth = 0.12f,
                     .strength = 1.25f,
                     .seed = 11u});
    a->duskNebula = Sky({.deep = {0.3f, 0.07f, 0.05f},
                         .bright = {0.45f, 0.22f, 0.06f},
                         .knot = {0.7f, 0.45f, 0.3f},
                         .bandNormal = glm::normalize(Vec3(-0.4f, 1.0f, 0.3f)),
                         .bandWidth = 0.18f,
                         .strength = 0.95f,
                         .seed = 23u,
                         .sunDirection = kDuskSunDirection});
    a->chevron = Chevron();
    a->vignette = Vignette();
    a->enemyShot = AudioAssets::Load("Laser.wav");
    a->explosion = AudioAssets::Load("Explosion.wav");
    a->solar = PrepareSolarSystemArt();
    return a;
}

}  // namespace sg
