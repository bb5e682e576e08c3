#include "scenes/SolarSystemBuilder.h"
#include "game/CanvasTextSize.h"
#include "game/PlayerOptions.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Enums.h"
#include "game/GameGlobal.h"
#include "game/StateReport.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/HudStyle.h"
#include "scenes/PlanetSurfaces.h"
#include "solar/AddNeededInputAxis.h"
#include "solar/LensFlareManager.h"
#include "solar/NarrationSubtitle.h"
#include "solar/Planet.h"
#include "solar/PlanetText.h"
#include "solar/RingManager.h"
#include "solar/SimpleSysObject.h"
#include "solar/SimpleViewer.h"

namespace sg {

namespace {

// Figures from NASA's planetary and satellite fact sheets (nssdc.gsfc.nasa.gov/planetary/
// factsheet): equatorial and polar radii in km, sidereal orbital periods in days, sidereal
// rotation periods (hours ÷ 24, in days; negative = retrograde), obliquity to the orbit in
// degrees. An obliquity over 90° is written as 180° − obliquity with the spin reversed, which
// is the same turn seen from the ecliptic's north (Venus 177.4° → 2.6° retrograde, Uranus
// 97.8° → 82.2°, Pluto 122.5° → 57.5°), so no body turns the wrong way twice.
//
// Scaling into the scene (1 scene unit = 2000 km for sizes):
//  - equatorialRadius and polarRadius are stored in units of 200 m (km × 5); the shown radius
//    is equatorialRadius × SimpleSysObject::scaleFactor (the Earth's radius is 3.19 units), so
//    the viewer's follow distance, three scaled radii, frames every body the same way.
//  - The Sun is shrunk to 45 units (its true 348 would swallow Mercury's orbit), and Phobos
//    and Deimos (11 km and 6 km) are blown up to 0.25 and 0.18 units so they can be seen.
//  - Distances are compressed: the Sun to Pluto in 900 units (the craft flies 15 units/s, the
//    gaze reaches 250), the planets in their true order with the gaps evened out, and each
//    moon far enough out to clear its planet and near enough to stay off its neighbours.
//  - Periods keep their day figures: at time scale 1 a day of the body passes in 360 s.
constexpr float kSizeUnitsPerKm = 5.0f;

struct TourBody {
    const char* name;
    int planetType;  // Enums::Planet value; -1 for a moon
    int centre;      // index of the body it orbits; -1 for the Sun
    float distance;  // scene units from its centre
    float radiusKm, polarKm;
    float periodDays, rotationDays, tilt;
    Surface surface;
    int mapWidth;
    float shownRadius;  // 0: from radiusKm
};

// Bodies with an atmosphere thick enough to glow at the limb.
struct BodyHalo {
    int body;  // index in kBodies
    Vec3 colour;
    float strength;
};

// clang-format off
const TourBody kBodies[] = {
    // name       type centre dist   radius    polar     period    rotation  tilt   surface            map  shown
    {"Sun",        7,  -1,    0.0f, 695700.f, 695700.f,     1.0f,  25.38f,   7.25f, Surface::Sun,      512, 45.0f},
    {"Mercury",    3,   0,   90.0f,   2440.5f,  2438.3f,   87.97f,  58.646f,  0.03f, Surface::Mercury,  256, 0},
    {"Venus",      9,   0,  125.0f,   6051.8f,  6051.8f,  224.70f, -243.02f,  2.64f, Surface::Venus,    512, 0},
    {"Earth",      0,   0,  165.0f,   6378.1f,  6356.8f,  365.26f,   0.9973f, 23.44f, Surface::Earth,  1024, 0},
    {"Mars",       2,   0,  210.0f,   3396.2f,  3376.2f,  686.98f,   1.0260f, 25.19f, Surface::Mars,    512, 0},
    {"Jupiter",    1,   0,  330.0f,  71492.f,  66854.f,  4332.6f,    0.4135f,  3.13f, Surface::Jupiter, 1024, 0},
    {"Saturn",     6,   0,  520.0f,  60268.f,  54364.f, 10759.f,     0.4440f, 26.73f, Surface::Saturn,  512, 0},
    {"Uranus",     8,   0,  660.0f,  25559.f,  24973.f, 30685.f,    -0.7183f, 82.23f, Surface::Uranus,  256, 0},
    {"Neptune",    4,   0,  800.0f,  24764.f,  24341.f, 60190.f,     0.6713f, 28.32f, Surface::Neptune, 256, 0},
    {"Pluto",      5,   0,  900.0f,   1188.3f,  1188.3f, 90560.f,   -6.3872f, 57.47f, Surface::Pluto,   256, 0},
    // Moons: tidally locked, so each turns once per orbit; Triton orbits backwards.
    {"Moon",      -1,   3,   14.0f,   1737.4f,  1736.0f,   27.322f,  27.322f,  6.68f, Surface::Moon,    512, 0},
    {"Phobos",    -1,   4,    4.7f,     13.0f,     9.1f,    0.3189f,  0.3189f, 0.0f,  Surface::Rock,    128, 0.25f},
    {"Deimos",    -1,   4,   11.7f,      7.8f,     5.1f,    1.2624f,  1.2624f, 0.0f,  Surface::Rock,    128, 0.18f},
    {"Io",        -1,   5,   52.0f,   1821.6f,  1821.6f,    1.769f,   1.769f,  0.0f,  Surface::Io,      256, 0},
    {"Europa",    -1,   5,   64.0f,   1560.8f,  1560.8f,    3.551f,   3.551f,  0.1f,  Surface::Europa,  256, 0},
    {"Ganymede",  -1,   5,   80.0f,   2634.1f,  2634.1f,    7.155f,   7.155f,  0.2f,  Surface::Ganymede, 256, 0},
    {"Callisto",  -1,   5,  100.0f,   2410.3f,  2410.3f,   16.689f,  16.689f,  0.0f,  Surface::Callisto, 256, 0},
    {"Titan",     -1,   6,   80.0f,   2574.7f,  2574.7f,   15.945f,  15.945f,  0.3f,  Surface::Titan,   256, 0},
    {"Triton",    -1,   8,   30.0f,   1353.4f,  1353.4f,   -5.877f,  -5.877f,  0.0f,  Surface::Triton,  256, 0},
};
// clang-format on
constexpr int kBodyCount = int(sizeof kBodies / sizeof kBodies[0]);

const BodyHalo kHalos[] = {
    {2, Vec3(1.0f, 0.9f, 0.7f), 0.35f},   // Venus
    {3, Vec3(0.45f, 0.7f, 1.0f), 0.5f},   // Earth
    {7, Vec3(0.6f, 0.9f, 0.95f), 0.25f},  // Uranus
    {8, Vec3(0.4f, 0.6f, 1.0f), 0.3f},    // Neptune
    {17, Vec3(1.0f, 0.7f, 0.35f), 0.4f},  // Titan
};
// The halo quad is this many radii across its half width; the limb sits at 1 ÷ it.
constexpr float kHaloExtent = 1.3f;

// Saturn's rings from the C ring's inner edge to the A ring's outer edge, in Saturn radii.
constexpr float kRingInner = 1.24f, kRingOuter = 2.27f;

float ShownRadius(const TourBody& b) {
    return b.shownRadius > 0.0f ? b.shownRadius : b.radiusKm * kSizeUnitsPerKm * SimpleSysObject::scaleFactor;
}

// Both windings, so it shows whichever way it is turned.
std::shared_ptr<Mesh> DoubleSidedQuad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->normals.assign(4, Vec3(0, 0, -1));
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    m->RecalculateBounds();
    return m;
}

SceneObject& MakeLabel(Scene& scene, UiBuilder& ui, const std::string& name, Transform& body, float radius,
                       Camera& camera) {
    // A world-space canvas 400 × 100 units, scaled so the text grows with the body but stays
    // readable on the small ones.
    Canvas& canvas = ui.MakeCanvas(name + "Label", CanvasRenderMode::WorldSpace);
    SceneObject& label = canvas.sceneObject();
    (void)scene;
    label.GetComponent<RectTransform>()->SetSizeDelta(Vec2(400.0f, 100.0f));
    label.transform().SetParent(&body, false);
    const float height = 0.3f * radius + 0.15f;
    label.transform().SetLocalPosition(Vec3(0.0f, radius + 0.8f * height, 0.0f));
    label.transform().SetLocalScale(Vec3(height / 100.0f));
    ui.MakeText(name + "Name", label.transform(), UiRect::Fill(), name, 56, Vec4(0.8f, 0.9f, 1.0f, 0.9f));
    label.AddComponent<PlanetText>().mainCamera = &camera;
    return label;
}

}  // namespace

std::shared_ptr<SolarSystemArt> PrepareSolarSystemArt() {
    auto art = std::make_shared<SolarSystemArt>();
    art->sphere = MeshFactory::UvSphere(0.5f, 64, 32);
    art->sphere->lod = MeshFactory::UvSphere(0.5f, 20, 10);  // most bodies are a few pixels across
    art->sphere->lodScreenFraction = 0.04f;
    art->rock = MeshFactory::RockyIcosphere(7, 2, 0.35f, 0.5f);
    art->quad = DoubleSidedQuad();
    const float saturnRadius = ShownRadius(kBodies[6]);
    art->ring = MeshFactory::Ring(kRingInner * saturnRadius, kRingOuter * saturnRadius, 128);
    for (const TourBody& b : kBodies) art->maps.push_back(PlanetSurfaces::Map(b.surface, b.mapWidth));
    art->rings = PlanetSurfaces::SaturnRings(512);
    art->halo = PlanetSurfaces::Halo(256, 1.0f / kHaloExtent, 28.0f, Vec3(1.0f));
    art->corona = PlanetSurfaces::Halo(256, 1.0f / 2.5f, 7.0f, Vec3(1.0f, 0.75f, 0.4f));
    art->flare = PlanetSurfaces::Glow(256, 6, Vec3(1.0f, 0.9f, 0.72f));
    return art;
}

SolarSystemRefs BuildSolarSystem(Scene& scene, Camera& mainCamera, const SolarSystemArt* art) {
    std::shared_ptr<SolarSystemArt> made;
    if (!art) {
        made = PrepareSolarSystemArt();
        art = made.get();
    }
    SolarSystemRefs refs;
    UiBuilder ui(scene);
    const auto& sphere = art->sphere;
    const auto& rock = art->rock;
    const auto& quad = art->quad;

    SceneObject* roots[kBodyCount] = {};
    for (int i = 0; i < kBodyCount; ++i) {
        const TourBody& b = kBodies[i];
        const float radius = ShownRadius(b);
        SceneObject& root = scene.CreateObject(b.name);
        roots[i] = &root;

        // Spread the starting places round the orbits (the golden angle), so no two line up.
        const float start = float(i) * 137.508f;
        const Vec3 centre = b.centre >= 0 ? roots[b.centre]->transform().position() : Vec3(0.0f);
        root.transform().SetPosition(centre +
                                     MathUtil::Euler(0.0f, start, 0.0f) * Vec3(0.0f, 0.0f, b.distance));

        SimpleSysObject& orbit = root.AddComponent<SimpleSysObject>();
        orbit.equatorialRadius = radius / SimpleSysObject::scaleFactor;
        orbit.polarRadius = orbit.equatorialRadius * b.polarKm / b.radiusKm;
        orbit.moveAround = b.centre >= 0 ? &roots[b.centre]->transform() : &root.transform();
        orbit.period = b.periodDays;
        orbit.rotationPeriod = b.rotationDays;
        orbit.axialTilt = b.tilt;
        root.AddComponent<SphereCollider>(radius);

        auto material =
            std::make_shared<Material>(b.surface == Surface::Sun ? ShaderKind::Emissive : ShaderKind::Lit);
        material->SetColor(Vec4(1.0f));
        material->SetMainTexture(art->maps[size_t(i)]);
        SceneObject& surface = scene.CreateObject(std::string(b.name) + "Surface", &root.transform());
        surface.transform().SetLocalScale(Vec3(2.0f * radius));
        surface.AddComponent<MeshRenderer>(b.surface == Surface::Rock ? rock : sphere, material);

        if (b.planetType < 0) {
            refs.planets.push_back(&root.transform());
            continue;
        }
        root.SetTag("Planet");
        Planet& planet = root.AddComponent<Planet>();
        planet.planetType = Enums::Planet(b.planetType);
        planet.planet = &surface;
        planet.mainCamera = &mainCamera;
        planet.text = &MakeLabel(scene, ui, b.name, root.transform(), radius, mainCamera);
        if (i == 0)
            refs.sun = &root;
        else
            refs.planets.push_back(&root.transform());
    }

    // The Sun: a corona that always faces the camera, and the flare that shows it from afar.
    SceneObject& sun = *roots[0];
    const float sunRadius = ShownRadius(kBodies[0]);
    SceneObject& corona = scene.CreateObject("SunCorona", &sun.transform());
    corona.transform().SetLocalScale(Vec3(5.0f * sunRadius));
    auto coronaMaterial = std::make_shared<Material>(ShaderKind::Additive);
    coronaMaterial->SetColor("_TintColor", Vec4(0.2f, 0.16f, 0.1f, 1.0f));
    coronaMaterial->SetMainTexture(art->corona);
    corona.AddComponent<MeshRenderer>(quad, coronaMaterial);
    corona.AddComponent<PlanetText>().mainCamera = &mainCamera;

    SceneObject& flare = scene.CreateObject("SunFlare", &sun.transform());
    auto flareMaterial = std::make_shared<Material>(ShaderKind::Additive);
    flareMaterial->SetColor("_TintColor", Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    flareMaterial->SetMainTexture(art->flare);
    flare.AddComponent<MeshRenderer>(quad, flareMaterial);
    flare.AddComponent<LensFlareManager>();

    // Atmospheres: a glowing ring round the disc, facing the camera; the body hides its inside.
    for (const BodyHalo& a : kHalos) {
        SceneObject& body = *roots[a.body];
        SceneObject& glow = scene.CreateObject(body.name() + "Halo", &body.transform());
        glow.transform().SetLocalScale(Vec3(2.0f * kHaloExtent * ShownRadius(kBodies[a.body])));
        auto material = std::make_shared<Material>(ShaderKind::Additive);
        material->SetColor("_TintColor", Vec4(a.colour * a.strength, 1.0f));
        material->SetMainTexture(art->halo);
        glow.AddComponent<MeshRenderer>(quad, material);
        glow.AddComponent<PlanetText>().mainCamera = &mainCamera;
    }

    // Saturn's rings, in its equatorial plane; the planet's tilt and spin carry them.
    SceneObject& saturn = *roots[6];
    const float saturnRadius = ShownRadius(kBodies[6]);
    SceneObject& ring = scene.CreateObject("Ring", &saturn.transform());
    auto ringMaterial = std::make_shared<Material>(ShaderKind::Ring);
    ringMaterial->SetColor(Vec4(1.5f, 1.45f, 1.35f, 1.0f));  // the ring shader dims it by the light's angle
    ringMaterial->SetMainTexture(art->rings);
    ringMaterial->SetFloat("_PlanetRadius", saturnRadius);
    ring.AddComponent<MeshRenderer>(art->ring, ringMaterial);
    saturn.AddComponent<RingManager>();

    // The tour HUD, on the camera plane so both eyes see it, in the combat HUD's style: the
    // status on a card on the side where the combat keeps its score (17° out, 9° to 20° up in
    // the viewer; the top-left corner on the bare phone), the subtitles on a card below the
    // view's middle, where the bodies are looked at.
    Canvas& hud = ui.MakeCanvas("TourHud", CanvasRenderMode::CameraPlane, 10);
    hud.sceneObject().AddComponent<AddNeededInputAxis>();  // the viewer's two extra axes
    hud.sceneObject().AddComponent<CanvasTextSize>();
    const bool vr = GameGlobal::gameMode == Enums::GameMode::vr;
    const int caption = HudStyle::FontSize(HudStyle::kCaptionDegrees);
    // Four lines and a margin, grown with the player's text size (chosen in the menu); in the
    // viewer toward the middle and up, so its outer edge stays inside the lens and its lower
    // edge clear of the body looked at.
    const float grow = PlayerOptions::Fraction(PlayerOptions::Option::textSize);
    const Vec2 statusSize = Vec2(280.0f, 4.0f * 1.17f * float(caption) + 22.0f) * grow;
    const UiRect statusAt =
        vr ? UiRect::Centered({-HudStyle::Units(17.0f) + 140.0f * (grow - 1.0f),
                               HudStyle::Units(14.5f) + 0.5f * (statusSize.y - statusSize.y / grow)},
                              statusSize)
           : UiRect{{0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -24.0f}, statusSize, {0.0f, 1.0f}};
    Image& status = ui.MakeImage("pnlTourStatus", hud.transform(), statusAt, HudStyle::kPanel);
    ui.MakeImage("pnlTourStatusEdge", status.transform(),
                 UiRect{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 0.5f}}, HudStyle::kAccent);
    refs.status = &ui.MakeText("BtnLText", status.transform(), UiRect::Fill(11.0f), "", caption,
                               HudStyle::kInk, TextAnchor::MiddleLeft);
    // Two lines of text and a margin; 560 units (about 48°) across, inside each lens.
    const Vec2 subtitleSize{560.0f, 2.0f * 1.17f * float(caption) + 26.0f};
    Image& backing = ui.MakeImage(
        "imgSubtitle", hud.transform(),
        vr ? UiRect::Centered({0.0f, -HudStyle::Units(15.0f)}, subtitleSize)
           : UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, subtitleSize, {0.5f, 0.0f}},
        HudStyle::kPanel);
    refs.subtitle = &ui.MakeText("txtSubtitle", backing.transform(), UiRect::Fill(12.0f), "", caption,
                                 HudStyle::kInk, TextAnchor::MiddleCenter);
    NarrationSubtitle& subtitles = scene.CreateObject("NarrationSubtitle").AddComponent<NarrationSubtitle>();
    subtitles.txtSubtitle = refs.subtitle;
    subtitles.pnlSubtitle = &backing.sceneObject();
    // The combat hides the bodies (the director does); the tour's HUD goes with them.
    if (GameGlobal::sceneType != Enums::SceneType::solarSysytem) hud.sceneObject().SetActive(false);

    const Vec3 earth = roots[3]->transform().position();
    const float earthRadius = ShownRadius(kBodies[3]);
    refs.viewTarget = earth;
    refs.viewStart =
        earth - glm::normalize(earth) * (6.0f * earthRadius) + Vec3(0.0f, 1.5f * earthRadius, 0.0f);
    return refs;
}

void RegisterSolarStateFields() {
    auto name = [](const SceneObject* o) {
        return o ? nlohmann::json(o->name()).dump() : std::string("null");
    };
    // The number as the status line shows it (7 digits), not the float's long double expansion.
    StateReport::AddField("timeScale", [] {
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", double(SimpleViewer::timeScale));
        return std::string(text);
    });
    StateReport::AddField("selectedBody", [name] { return name(SimpleViewer::selected()); });
    StateReport::AddField("followedBody", [name] { return name(SimpleViewer::followed()); });
    StateReport::AddField("drawOrbit",
                          [] { return std::string(SimpleSysObject::drawOrbit ? "true" : "false"); });
}

}  // namespace sg
