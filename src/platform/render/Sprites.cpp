/*
 * Finds images by name in one list kept for the whole run. Find looks there first and only then
 * makes a built-in image, which it stores, so each is drawn once and a texture registered under a
 * built-in name takes its place. The pointers handed out are owned by the list.
 */
#include "platform/render/Sprites.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace sg {

namespace {

struct Entry {
    std::string name;
    // This share keeps the pointers returned by Find alive until Register replaces the entry.
    std::shared_ptr<Texture> texture;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> sprites;
    return sprites;
}

// A round sprite from its alpha as a function of the distance from the centre (0…1 at the rim).
template <class Fn>
std::shared_ptr<Texture> Round(Fn&& alphaAt) {
    constexpr int kSize = 128;
    auto t = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres, so the image is symmetric: x = 0 gives −0.992 and x = 127
            // gives +0.992.
            const float dx = (float(x) + 0.5f) / kSize * 2.0f - 1.0f,
                        dy = (float(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float a = MathUtil::Clamp01(alphaAt(std::sqrt(dx * dx + dy * dy)));
            // Colour stays white even at alpha 0, so filtering at the rim brings in no dark
            // fringe.
            t->SetPixel(x, y, 255, 255, 255, uint8_t(a * 255.0f + 0.5f));
        }
    return t;
}

// Source-over with straight alpha. Half-opaque over half-opaque gives oa = 0.75, with the new
// colour weighing 2/3 and the old 1/3. The early return on a <= 0 also keeps oa above zero for the
// division.
void Blend(Texture& t, int x, int y, const Vec3& c, float a) {
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height() || a <= 0.0f) return;
    uint8_t* p = &t.pixels()[(size_t(y) * t.width() + x) * 4];
    const float da = float(p[3]) / 255.0f, oa = a + da * (1.0f - a);
    for (int i = 0; i < 3; ++i)
        p[i] = uint8_t(MathUtil::Clamp01((c[i] * a + float(p[i]) / 255.0f * da * (1.0f - a)) / oa) * 255.0f);
    p[3] = uint8_t(oa * 255.0f);
}

// The product name in large bold type, crossed by a tilted orbit with a small planet on it.
std::shared_ptr<Texture> Logo() {
    constexpr int kW = 1024, kH = 384;
    auto t = std::make_shared<Texture>(kW, kH);
    // A new texture is opaque white; clearing each fourth byte makes it transparent.
    for (size_t i = 3; i < t->pixels().size(); i += 4) t->pixels()[i] = 0;
    const Vec3 orbitColor(0.45f, 0.7f, 1.0f);
    const float cx = kW * 0.5f, cy = kH * 0.52f, rx = kW * 0.47f, ry = kH * 0.28f, tilt = -0.12f;
    const float ct = std::cos(tilt), st = std::sin(tilt);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Distance to the ellipse, measured in its own frame.
            const float dx = float(x) - cx, dy = float(y) - cy;
            const float u = dx * ct + dy * st, v = -dx * st + dy * ct;
            // e is 1 on the ellipse, less inside and more outside.
            const float e = std::sqrt((u * u) / (rx * rx) + (v * v) / (ry * ry));
            // Scaling by ry gives pixels exactly only along the short axis; at the far left and
            // right ends the line comes out about rx / ry = 4.5 times as thick.
            const float d = std::fabs(e - 1.0f) * ry;
            Blend(*t, x, y, orbitColor, MathUtil::Clamp01(2.5f - d) * 0.85f);
        }
    if (Font* bold = Font::Default(true)) {
        const std::string name = "Space Gaze";
        float size = 150.0f;
        float w = bold->MeasureWidth(name, size);
        // Shrinks the name to 86% of the image, about 881 pixels: a width of 1000 turns size 150
        // into about 132.
        if (w > kW * 0.86f) size *= kW * 0.86f / w, w = bold->MeasureWidth(name, size);
        bold->Rasterize(name, size, *t, (kW - w) * 0.5f, cy + size * 0.36f);
    }
    // The planet, where the orbit passes in front at the right.
    const float a = 0.35f;
    // A point on the ellipse at angle a, turned back by the tilt into image coordinates, about
    // (965, 182).
    const float pu = rx * std::cos(a), pv = ry * std::sin(a);
    const float px = cx + pu * ct - pv * st, py = cy + pu * st + pv * ct;
    for (int y = int(py) - 24; y <= int(py) + 24; ++y)
        for (int x = int(px) - 24; x <= int(px) + 24; ++x) {
            const float r = std::sqrt((float(x) - px) * (float(x) - px) + (float(y) - py) * (float(y) - py));
            // Light comes from the upper left: 0.6 at the centre, full at that rim, nearly dark at
            // the opposite one.
            const float lit = MathUtil::Clamp01(0.6f + 0.4f * ((px - float(x)) + (py - float(y))) / 18.0f);
            Blend(*t, x, y, Vec3(1.0f, 0.8f, 0.45f) * lit, MathUtil::Clamp01(18.5f - r));
        }
    t->MarkChanged();
    return t;
}

std::shared_ptr<Texture> Builtin(const std::string& name) {
    constexpr float kTexel = 2.0f / 128.0f;  // one texel of radius, for a smooth rim
    // Alpha is 0 at r = 1 and reaches 1 one texel further in, at r = 63/64.
    if (name == "circle") return Round([](float r) { return (1.0f - r) / kTexel; });
    if (name == "ring")
        return Round([](float r) { return std::fmin((1.0f - r) / kTexel, (r - 0.8f) / kTexel); });
    if (name == "glow") return Round([](float r) { return (1.0f - r) * (1.0f - r); });
    if (name == "logo") return Logo();
    return nullptr;
}

}  // namespace

const Texture* Sprites::Find(const std::string& name) {
    for (const Entry& e : Registry())
        if (e.name == name) return e.texture.get();
    if (auto t = Builtin(name)) {
        Registry().push_back(Entry{name, t});
        return t.get();
    }
    // Remembers names already reported, since an image may ask again every frame. A name
    // registered later is still found, because the list is searched first.
    static std::vector<std::string> warned;
    for (const std::string& w : warned)
        if (w == name) return nullptr;
    warned.push_back(name);
    Log::Warning("no sprite named \"%s\"; the image is drawn as a plain fill", name.c_str());
    return nullptr;
}

void Sprites::Register(const std::string& name, std::shared_ptr<Texture> texture) {
    for (Entry& e : Registry())
        if (e.name == name) {
            e.texture = std::move(texture);
            return;
        }
    Registry().push_back(Entry{name, std::move(texture)});
}

}  // namespace sg
