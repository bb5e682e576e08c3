// The cues of the play scene as the renderer draws them, seen through simulations of the three
// common colour-vision deficiencies (Machado, Oliveira and Fernandes 2009, full severity, in
// linear RGB): with the colour-safe palette every pair of cues that a player must tell apart
// stays well apart in CIELAB; the standard palette's red and green reticle does not.

#include <array>
#include <cmath>
#include <string>

#include "game/Palette.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFixture.h"

namespace sg::test {
namespace {

using Mat3 = std::array<std::array<double, 3>, 3>;
struct Deficiency {
    const char* name;
    Mat3 m;
};
const Deficiency kDeficiencies[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

std::array<double, 3> Linear(const Vec3& srgb) {
    return {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
}

std::array<double, 3> Simulate(const Mat3& m, const std::array<double, 3>& l) {
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const double v = m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2];
        out[size_t(i)] = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
    }
    return out;
}

std::array<double, 3> Lab(const std::array<double, 3>& l) {
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double DeltaE(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const auto la = Lab(a), lb = Lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

// Apart enough to tell at a glance on a phone (about as far as mid grey from white).
constexpr double kDistinct = 40.0;

class RenderPalette : public RenderTest {
protected:
    enum Cue { kAim, kRest, kDwell, kFighter, kRock, kBolt, kGrid, kCount };
    static constexpr const char* kNames[kCount] = {"aim", "rest", "dwell", "fighter", "rock", "bolt", "grid"};

    // Each cue as a swatch in a row across the view, in the shader the game draws it with
    // (flat for rings and blips, additive glow for the radar's grid), over black space.
    std::array<Vec3, kCount> Draw(const Palette& p) {
        world_.reset();
        Camera& cam = MakeCamera(Vec3(0, 0, -10));
        const Vec4 colours[kCount] = {p.reticleAim, p.reticleRest, p.dwellRing, p.fighter,
                                      p.rock,       p.bolt,        p.radarGrid};
        std::array<Vec3, kCount> at{};
        for (int i = 0; i < kCount; ++i) {
            const bool glow = i == kGrid;
            auto material = std::make_shared<Material>(glow ? ShaderKind::Additive : ShaderKind::Emissive);
            // A ring's or blip's alpha is its coverage: over black it darkens the colour.
            const Vec4& c = colours[i];
            if (glow)
                material->SetColor("_TintColor", c);
            else
                material->SetColor(Vec4(c.r * c.a, c.g * c.a, c.b * c.a, 1.0f));
            SceneObject& o = world().CreateObject(kNames[i]);
            o.transform().SetPosition(Vec3(-6.0f + 2.0f * float(i), 0.0f, 0.0f));
            o.transform().SetLocalScale(Vec3(1.5f));
            o.AddComponent<MeshRenderer>(MeshFactory::Quad(), material);
        }
        const Pixels px = Frame();
        for (int i = 0; i < kCount; ++i) {
            const Vec3 s = cam.WorldToScreenPoint(Vec3(-6.0f + 2.0f * float(i), 0.0f, 0.0f));
            at[size_t(i)] = px.At(int(s.x), px.height - 1 - int(s.y));
        }
        return at;
    }

    // The smallest distance between the two cues under each deficiency.
    static double Worst(const std::array<Vec3, kCount>& shot, Cue a, Cue b, std::string& where) {
        double worst = 1e9;
        for (const Deficiency& d : kDeficiencies) {
            const double e = DeltaE(Simulate(d.m, Linear(shot[a])), Simulate(d.m, Linear(shot[b])));
            if (e < worst) {
                worst = e;
                where = d.name;
            }
        }
        return worst;
    }
};

TEST_F(RenderPalette, RenderColourSafeCuesStayApartForEachDeficiencyAndTheStandardReticleDoesNot) {
    if (!window_.isOpen()) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    // Cues seen together: the reticle's two states and its dwell ring, and the radar's
    // contacts against each other and against its grid.
    const std::pair<Cue, Cue> pairs[] = {{kAim, kRest},     {kAim, kDwell}, {kFighter, kRock},
                                         {kFighter, kBolt}, {kRock, kBolt}, {kFighter, kGrid},
                                         {kBolt, kGrid}};
    const auto safe = Draw(Palette::ColourSafe());
    for (const auto& [a, b] : pairs) {
        std::string where;
        EXPECT_GE(Worst(safe, a, b, where), kDistinct)
            << kNames[a] << " against " << kNames[b] << " with " << where;
    }
    const auto standard = Draw(Palette::Standard());
    std::string where;
    EXPECT_LT(Worst(standard, kAim, kRest, where), kDistinct)
        << "red against green: the fault the option mends";
    EXPECT_EQ(where, "deuteranopia");
}

}  // namespace
}  // namespace sg::test
