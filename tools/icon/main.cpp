// sg_icon OUT.png SIZE [maskable]: draws the game's desktop icon, a ringed planet in a round
// window of night sky with the gaze reticle resting on it, as a SIZE×SIZE RGBA PNG. Drawn in code
// so every build writes the same picture at every size the desktop asks for, from one
// description. "maskable" draws the home-screen icon a phone cuts to its own shape: the sky fills
// the whole square and the picture shrinks into the middle circle of 80 % of its width, the part
// every launcher's mask keeps.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Paints `top` over `under` (straight alpha).
Rgba Over(const Rgba& under, const Rgba& top) {
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f) return {};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The round window's radius; everything drawn in it reaches 0.38 from the middle at most.
constexpr float kWindow = 0.48f;
// Maskable: the picture's scale, so its 0.38 comes to 0.32, well inside the safe circle of 0.4.
constexpr float kMaskableScale = 0.84f;

// The picture at a point of the unit square (y down), before the edge's antialiasing, which
// comes from supersampling.
Rgba Shade(float x, float y, bool maskable) {
    if (maskable) {
        x = 0.5f + (x - 0.5f) / kMaskableScale;
        y = 0.5f + (y - 0.5f) / kMaskableScale;
    }
    const float cx = x - 0.5f, cy = y - 0.5f;
    const float r = std::sqrt(cx * cx + cy * cy);
    Rgba out;
    if (r > kWindow && !maskable) return out;

    // The window on space: deep blue toward the rim, with a few fixed stars. Maskable, the rim's
    // blue goes on to the corners.
    const float sky = Smooth(0.0f, kWindow, r);
    out = {0.03f + 0.05f * (1 - sky), 0.05f + 0.08f * (1 - sky), 0.16f + 0.14f * (1 - sky), 1.0f};
    const float stars[][3] = {{0.22f, 0.30f, 0.010f}, {0.74f, 0.22f, 0.008f}, {0.80f, 0.66f, 0.009f},
                              {0.30f, 0.78f, 0.007f}, {0.62f, 0.84f, 0.006f}, {0.16f, 0.56f, 0.006f}};
    for (const auto& s : stars) {
        const float d = std::hypot(x - s[0], y - s[1]);
        out = Over(out, {1.0f, 0.97f, 0.9f, 1.0f - Smooth(s[2] * 0.4f, s[2], d)});
    }

    // The planet, lit from the upper left, and its ring, tilted: the ring's far half goes
    // behind the planet, its near half in front.
    const float px = 0.5f, py = 0.52f, pr = 0.2f;
    const float dx = (x - px) / pr, dy = (y - py) / pr;
    const float tilt = -0.35f;
    const float rx = (x - px) * std::cos(tilt) - (y - py) * std::sin(tilt);
    const float ry = (x - px) * std::sin(tilt) + (y - py) * std::cos(tilt);
    const float ringR = std::hypot(rx / 1.0f, ry / 0.28f);
    const bool ringHit = ringR > 0.26f && ringR < 0.36f;
    const Rgba ring = {0.93f, 0.80f, 0.55f, 0.85f * (1.0f - 0.4f * Smooth(0.3f, 0.36f, ringR))};
    if (ringHit && ry < 0.0f) out = Over(out, ring);
    if (dx * dx + dy * dy <= 1.0f) {
        const float z = std::sqrt(1.0f - dx * dx - dy * dy);
        const float light = std::clamp(-0.55f * dx - 0.55f * dy + 0.63f * z, 0.0f, 1.0f);
        const float band = 0.5f + 0.5f * std::sin(dy * 9.0f + dx * 1.5f);
        const float k = 0.18f + 0.82f * light;
        out = {k * (0.85f + 0.1f * band), k * (0.52f + 0.12f * band), k * (0.25f + 0.05f * band), 1.0f};
    }
    if (ringHit && ry >= 0.0f) out = Over(out, ring);

    // The gaze reticle: a red ring where the player is looking.
    const float gx = x - 0.5f, gy = y - 0.5f;
    const float gr = std::sqrt(gx * gx + gy * gy);
    if (gr > 0.075f && gr < 0.1f) out = Over(out, {0.95f, 0.15f, 0.12f, 0.95f});
    if (gr < 0.018f) out = Over(out, {0.95f, 0.15f, 0.12f, 0.95f});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const bool maskable = argc == 4 && std::string(argv[3]) == "maskable";
    const int size = argc == 3 || maskable ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: %s OUT.png SIZE [maskable] (SIZE 16 to 1024)\n", argv[0]);
        return 2;
    }
    constexpr int kSamples = 4;  // per axis: the round edges come out smooth at every size
    std::vector<unsigned char> pixels(size_t(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c = Shade((px + (sx + 0.5f) / kSamples) / size,
                                         (py + (sy + 0.5f) / kSamples) / size, maskable);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            unsigned char* p = &pixels[(size_t(py) * size + px) * 4];
            const float n = kSamples * kSamples;
            auto byte = [](float v) { return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
            p[0] = byte(a > 0 ? r / a : 0);
            p[1] = byte(a > 0 ? g / a : 0);
            p[2] = byte(a > 0 ? b / a : 0);
            p[3] = byte(a / n);
        }
    }
    if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
