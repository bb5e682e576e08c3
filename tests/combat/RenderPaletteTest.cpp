// The cues of the play scene as the renderer draws them, seen through simulations of the three
// common colour-vision deficiencies (Machado, Oliveira and Fernandes 2009, full severity, in
// linear RGB): with the colour-safe palette every pair of cues that a player must tell apart
// stays well apart in CIELAB; the standard palette's red and green reticle does not. Once as
// swatches of the palette, once in screenshots of the battle itself.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/Palette.h"
#include "game/PlayerOptions.h"
#include "menus/MenuHarness.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Renderer.h"
#include "support/RenderWindow.h"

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

// The cues a player must tell apart, and the pairs of them seen together: the reticle's two
// states and its dwell ring, and the radar's contacts against each other and against its grid.
struct RenderPaletteCues {
    enum Cue { kAim, kRest, kDwell, kFighter, kRock, kBolt, kGrid, kCount };
    static constexpr const char* kNames[kCount] = {"aim", "rest", "dwell", "fighter", "rock", "bolt", "grid"};
    static constexpr std::pair<Cue, Cue> kPairs[] = {{kAim, kRest},     {kAim, kDwell}, {kFighter, kRock},
                                                     {kFighter, kBolt}, {kRock, kBolt}, {kFighter, kGrid},
                                                     {kBolt, kGrid}};

    // The two cues' distance under each deficiency, as "protanopia 41.2, …", for the log.
    static std::string Each(const std::array<Vec3, kCount>& shot, Cue a, Cue b) {
        std::string out;
        char part[48];
        for (const Deficiency& d : kDeficiencies) {
            std::snprintf(part, sizeof part, "%s%s %.1f", out.empty() ? "" : ", ", d.name,
                          DeltaE(Simulate(d.m, Linear(shot[a])), Simulate(d.m, Linear(shot[b]))));
            out += part;
        }
        return out;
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

class RenderPalette : public RenderTest, protected RenderPaletteCues {
protected:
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
};

TEST_F(RenderPalette, RenderColourSafeCuesStayApartForEachDeficiencyAndTheStandardReticleDoesNot) {
    if (!window_.isOpen()) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    const auto safe = Draw(Palette::ColourSafe());
    for (const auto& [a, b] : kPairs) {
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

// ---- The battle on the screen ------------------------------------------------------------------
// A cue's colour in a screenshot: the pixels that change when its object is hidden, the most
// changed half of them (its body, not the blended rim), averaged.
class BattleShot {
public:
    explicit BattleShot(MenuHarness& h) : h_(h) {}
    std::vector<uint8_t> Take() {
        h_.engine().Draw();
        int w = 0, ht = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(h_.engine().renderer().ReadFrame(w, ht, rgba));
        h_.engine().window()->Present();
        return rgba;
    }
    bool CueColour(SceneObject& cue, Vec3& out) {
        const std::vector<uint8_t> on = Take();
        cue.SetActive(false);
        const std::vector<uint8_t> off = Take();
        cue.SetActive(true);
        std::vector<std::pair<int, size_t>> changed;
        for (size_t i = 0; i + 3 < on.size(); i += 4) {
            const int d = std::abs(on[i] - off[i]) + std::abs(on[i + 1] - off[i + 1]) +
                          std::abs(on[i + 2] - off[i + 2]);
            if (d > 30) changed.emplace_back(d, i);
        }
        if (changed.size() < 8) return false;
        std::sort(changed.begin(), changed.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        Vec3 sum(0.0f);
        const size_t n = changed.size() / 2;
        for (size_t k = 0; k < n; ++k)
            sum += Vec3(on[changed[k].second], on[changed[k].second + 1], on[changed[k].second + 2]);
        out = sum / (255.0f * float(n));
        return true;
    }

private:
    MenuHarness& h_;
};

// The battle on the bare phone: the reticle at rest, then a fighter held under it while the
// dwell ring fills, the radar showing it and a rock beside the grid.
// The cues' colours come from the screenshots, each seen through the three deficiencies.
std::array<Vec3, RenderPaletteCues::kCount> ShootBattle(bool colourSafe, bool& ok) {
    using C = RenderPaletteCues;
    std::array<Vec3, C::kCount> at{};
    ok = false;
    MenuHarness h;
    PlayerOptions::Set(PlayerOptions::Option::colourSafePalette, colourSafe ? 1 : 0);
    if (!OpenRenderWindow(h.engine(), 1280, 720)) return at;
    GameGlobal::gameMode = Enums::GameMode::normal;
    GameGlobal::sceneType = Enums::SceneType::spaceCombat;
    h.Load("Playgame");
    h.Seconds(6.0);  // fighters in play, rocks and their bolts on the radar
    Transform& head = Camera::main()->transform();
    std::vector<SceneObject*> enemies;
    h.world().FindAllWithTag("Enemy", enemies);
    SceneObject* fighter = nullptr;
    for (SceneObject* e : enemies)
        if (e->activeInHierarchy()) fighter = e;
    EXPECT_NE(fighter, nullptr) << "no fighter in play";
    if (!fighter) return at;
    // A rock beside the craft, in the radar's range, and half the dwell on the fighter: the ring
    // is partly filled and no shot has been fired yet.
    SceneObject* rock = h.world().FindWithTag("Asteroid");
    EXPECT_NE(rock, nullptr);
    const auto place = [&] {
        fighter->transform().SetPosition(head.position() + head.forward() * 40.0f);
        head.SetRotation(MathUtil::LookRotation(fighter->transform().position() - head.position()));
        if (rock)
            rock->transform().SetPosition(head.position() + head.forward() * 30.0f + head.right() * 60.0f);
    };
    BattleShot shot(h);
    const auto find = [&](const char* name) -> SceneObject* {
        SceneObject* o = h.world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    };
    // The reticle at rest, before the gaze has met anything.
    SceneObject* reticle = find("GvrReticlePointer");
    const bool rest = reticle && shot.CueColour(*reticle, at[C::kRest]);
    EXPECT_TRUE(rest) << "the resting reticle";
    for (int i = 0; i < 25; ++i) {
        place();
        h.Frames(1);
    }
    place();
    const auto blipOf = [&](const char* marker) -> SceneObject* {
        if (SceneObject* radar = h.world().Find("Radar"))
            for (Transform* m : radar->transform().children())
                if (m->sceneObject().name() == marker && m->sceneObject().activeInHierarchy())
                    if (Transform* b = m->Find("Blip")) return &b->sceneObject();
        ADD_FAILURE() << "no " << marker << " on the radar";
        return nullptr;
    };
    struct Want {
        int cue;
        SceneObject* object;
    } wants[] = {{C::kAim, reticle},
                 {C::kDwell, find("GazeDwellRing")},
                 {C::kFighter, blipOf("FighterMarker")},
                 {C::kRock, blipOf("RockMarker")},
                 {C::kGrid, find("RangeRing")}};
    bool all = true;
    for (const Want& w : wants) {
        const bool seen = w.object && shot.CueColour(*w.object, at[size_t(w.cue)]);
        EXPECT_TRUE(seen) << C::kNames[w.cue] << " not on the screen";
        all = all && seen;
    }
    ok = all && rest;
    PlayerOptions::ResetToDefaults();
    return at;
}

// The pairs a battle shows (the fighters hold their fire in so short a run: no bolts): the
// reticle at rest and aiming, the dwell ring round it, the radar's blips and its grid.
constexpr std::pair<RenderPaletteCues::Cue, RenderPaletteCues::Cue> kBattlePairs[] = {
    {RenderPaletteCues::kAim, RenderPaletteCues::kRest},
    {RenderPaletteCues::kAim, RenderPaletteCues::kDwell},
    {RenderPaletteCues::kFighter, RenderPaletteCues::kRock},
    {RenderPaletteCues::kFighter, RenderPaletteCues::kGrid}};

TEST(RenderBattlePalette,
     RenderTheBattlesCuesInAScreenshotStayApartForEachDeficiencyOnlyWithTheColourSafePalette) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    using C = RenderPaletteCues;
    bool ok = false;
    const auto safe = ShootBattle(true, ok);
    ASSERT_TRUE(ok);
    for (const auto& [a, b] : kBattlePairs) {
        std::string where;
        const double e = C::Worst(safe, a, b, where);
        EXPECT_GE(e, kDistinct) << C::kNames[a] << " against " << C::kNames[b] << " with " << where;
        std::printf("colour-safe %s/%s: ΔE %s\n", C::kNames[a], C::kNames[b], C::Each(safe, a, b).c_str());
    }
    const auto standard = ShootBattle(false, ok);
    ASSERT_TRUE(ok);
    int collapsed = 0;
    for (const auto& [a, b] : kBattlePairs) {
        std::string where;
        const double e = C::Worst(standard, a, b, where);
        collapsed += e < kDistinct;
        std::printf("standard %s/%s: ΔE %s\n", C::kNames[a], C::kNames[b], C::Each(standard, a, b).c_str());
    }
    EXPECT_GT(collapsed, 0) << "the standard palette's red and green: the fault the option mends";
}

}  // namespace
}  // namespace sg::test
