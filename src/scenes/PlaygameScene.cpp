// "Playgame": the one play scene of both experiences. The director dresses it for the tour or
// the combat; this builds everything either may use: the craft with its head-camera rig, the
// pools of bolts and explosions, the fighters, the asteroid field, the backdrops, the HUD with
// its game-over panel, and the radar under the view.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioSceneData.h"
#include "combat/Asteroid.h"
#include "combat/AsteroidManager.h"
#include "combat/CameraRigFollow.h"
#include "combat/Enemy.h"
#include "combat/EnemyLaser.h"
#include "combat/Explosion.h"
#include "combat/GameOverCard.h"
#include "combat/GameOverResult.h"
#include "combat/GazeDwellRing.h"
#include "combat/GazeReticlePointer.h"
#include "combat/InGameHUD.h"
#include "combat/Player.h"
#include "combat/PlayerLaser.h"
#include "combat/RadarContacts.h"
#include "combat/RadarMovement.h"
#include "combat/RadarRender.h"
#include "combat/SpaceEnvironment.h"
#include "combat/VRManager.h"
#include "frame/ComfortVignette.h"
#include "frame/MixedVRCamera.h"
#include "frame/ViewCorner.h"
#include "game/CanvasTextSize.h"
#include "game/GameGlobal.h"
#include "game/MainManager.h"
#include "game/Palette.h"
#include "game/PlayerOptions.h"
#include "input/StickSnapTurn.h"
#include "input/TriggerInput.h"
#include "input/ViewRecentre.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/GlowSprite.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/BattleSound.h"
#include "scenes/HudStyle.h"
#include "scenes/MainCamera.h"
#include "scenes/PlaygameAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SolarSystemBuilder.h"
#include "scenes/TouchControlsBuilder.h"
#include "solar/SimpleViewer.h"

namespace sg {

namespace {

// ---- The scene's sizes --------------------------------------------------------------------------
constexpr int kPlayerLayer = 8;
constexpr int kIgnoreRaycastLayer = 2;  // the gaze ray passes through it
constexpr int kFighters = 10;
constexpr int kPlayerBolts = 12;
constexpr int kEnemyBolts = 32;  // ten fighters firing twice a second, bolts living 1.6 s
// Slow enough to be seen coming, and dodged by a craft on the move; 960 units of reach.
constexpr float kEnemyBoltSpeed = 600.0f;
constexpr float kEnemyBoltLife = 1.6f;
constexpr int kExplosions = 10;
constexpr float kSkyRadius = 15000.0f;  // inside the camera's far plane of 20 000
// Balance: how fast a fighter brings its nose round to the craft (its rotationalDamp), by
// difficulty. A slow turn is what a player in the viewer, who cannot dodge, gets to fight: a
// craft that stands still lasts about 55 s on easy, 30 s on medium and 19 s on hard.
constexpr float kFighterTurn[] = {0.1f, 0.2f, 0.4f};  // easy, medium, hard
constexpr float kCraftRadius = 3.0f;                  // what an enemy bolt must touch
constexpr float kFighterScale = 22.0f;  // the hull is about 2 units long: 44 units, a wingspan of 48
constexpr float kRadarRadius = 0.16f;   // metres: a hand's width, a metre ahead
constexpr float kRadarScale = 750.0f / kRadarRadius;  // world units per radar unit: the range reaches the rim


// ---- Looks --------------------------------------------------------------------------------------
std::shared_ptr<Material> LitMaterial(const Vec4& color) {
    auto m = std::make_shared<Material>(ShaderKind::Lit);
    m->SetColor(color);
    return m;
}

std::shared_ptr<Material> GlowMaterial(const Vec4& tint) {
    auto m = std::make_shared<Material>(ShaderKind::Additive);
    m->SetColor("_TintColor", tint);
    return m;
}

std::shared_ptr<Material> FlatMaterial(const Vec4& color) {
    auto m = std::make_shared<Material>(ShaderKind::Emissive);
    m->SetColor(color);
    return m;
}

// The hull's two tones are in its mesh; the shade is lifted well above the rocks', so a
// fighter reads against the dark purples and teals of the skies from any side.
std::shared_ptr<Material> FighterHull() {
    auto m = LitMaterial(Vec4(1.0f));
    m->SetColor("_Ambient", Vec4(0.5f, 0.48f, 0.52f, 1.0f));
    return m;
}

// Sunlit rock with a little light from the sky on the far side, so its shape shows against
// black when the sun is behind it.
std::shared_ptr<Material> RockSurface() {
    auto m = LitMaterial({0.6f, 0.55f, 0.5f, 1.0f});
    m->SetColor("_Ambient", Vec4(0.45f, 0.43f, 0.48f, 1.0f));
    return m;
}

struct Looks {
    std::shared_ptr<Material> rock = RockSurface();
    std::shared_ptr<Material> hull = FighterHull();
    std::shared_ptr<Material> playerBolt = GlowMaterial({0.75f, 1.0f, 0.85f, 1.0f});
    std::shared_ptr<Material> enemyBolt = GlowMaterial({1.0f, 0.3f, 0.12f, 1.0f});
};

// A light that keeps a few pixels at any range, so what matters shows across the field.
struct GlowLook {
    float size, minAngle;
    Vec4 color, core;
    float coreShare = 0.3f;
};
const GlowLook kEngineGlow{
    0.9f * 22.0f, 0.016f, {1.0f, 0.45f, 0.12f, 0.9f}, {1.0f, 0.85f, 0.6f, 1.0f}, 0.35f};
const GlowLook kNavLight{5.0f, 0.009f, {1.0f, 0.12f, 0.08f, 1.0f}, {1.0f, 0.7f, 0.6f, 1.0f}, 0.4f};
const GlowLook kPlayerBoltGlow{0.5f, 0.006f, {0.3f, 1.0f, 0.75f, 0.9f}, {0.95f, 1.0f, 0.97f, 1.0f}, 0.5f};
const GlowLook kEnemyBoltGlow{12.0f, 0.02f, {1.0f, 0.3f, 0.08f, 0.9f}, {1.0f, 0.85f, 0.55f, 1.0f}, 0.35f};

GlowSprite& Glow(SceneObject& o, const GlowLook& look) {
    GlowSprite& g = o.AddComponent<GlowSprite>();
    g.size = look.size;
    g.minAngle = look.minAngle;
    g.color = look.color;
    g.coreColor = look.core;
    g.coreShare = look.coreShare;
    return g;
}

MeshRenderer& Show(SceneObject& o, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material) {
    return o.AddComponent<MeshRenderer>(mesh, material);
}

// A child object carrying only a look, placed and sized in its parent.
SceneObject& Part(Scene& scene, const char* name, Transform& parent, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, const Vec3& position, const Vec3& scale) {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.SetLayer(parent.sceneObject().layer());
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    Show(o, mesh, material);
    return o;
}

TrailRenderer& Trail(SceneObject& o, const Vec4& color, float seconds, float width) {
    TrailRenderer& t = o.AddComponent<TrailRenderer>();
    t.time = seconds;
    t.startWidth = width;
    t.endWidth = 0.0f;
    t.startColor = color;
    t.endColor = Vec4(color.r, color.g, color.b, 0.0f);
    t.minVertexDistance = width;
    return t;
}

// ---- A run started right here (--scene Playgame) has not been through the start-up scene -----
void EnsureRunObjects(Scene& scene) {
    World& world = World::Current();
    if (!world.FindObjectOfType<MainManager>()) scene.CreateObject("MainManager").AddComponent<MainManager>();
    if (!world.FindObjectOfType<AudioManager>()) AudioSceneData::Build(scene, AudioSceneData::LoadClips());
}

// ---- The craft and its head-camera rig ----------------------------------------------------------
struct Craft {
    Player* player = nullptr;
    Transform* head = nullptr;
    Camera* camera = nullptr;
    GazeReticlePointer* pointer = nullptr;
    Transform* rig = nullptr;
    Transform* lookPivot = nullptr;  // what touch look turns, between the rig and the head
};

Craft BuildCraft(Scene& scene) {
    Craft c;
    SceneObject& craft = scene.CreateObject("Player");
    craft.SetTag("Player");
    craft.SetLayer(kPlayerLayer);
    craft.AddComponent<CharacterController>(kCraftRadius, 4.0f);
    c.player = &craft.AddComponent<Player>();
    c.player->trigger = &craft.AddComponent<TriggerInput>();
    // The tour's free-flying viewer moves the craft in its late step, before the rig follows.
    if (GameGlobal::sceneType == Enums::SceneType::solarSysytem) craft.AddComponent<SimpleViewer>();

    // Not under the craft: in VR the craft takes the head's rotation (see CameraRigFollow).
    SceneObject& rig = scene.CreateObject("VRCameraContainer");
    rig.SetLayer(kPlayerLayer);
    rig.AddComponent<CameraRigFollow>().target = &craft.transform();
    c.rig = &rig.transform();

    SceneObject& pivot = scene.CreateObject("LookPivot", &rig.transform());
    pivot.SetLayer(kPlayerLayer);
    pivot.AddComponent<StickSnapTurn>();
    pivot.AddComponent<ViewRecentre>().trigger = c.player->trigger;
    c.lookPivot = &pivot.transform();

    Camera& camera = AddMainCamera(scene, {.clear = CameraClear::Skybox,
                                           .farClipPlane = 20000.0f,
                                           .tracked = true,
                                           .parent = &pivot.transform()});
    camera.SetNearClipPlane(0.1f);
    c.camera = &camera;
    SceneObject& head = camera.sceneObject();
    head.SetLayer(kPlayerLayer);
    head.AddComponent<MixedVRCamera>();
    head.AddComponent<ComfortVignette>();
    head.AddComponent<AudioListener>();
    c.head = &head.transform();

    SceneObject& reticle = scene.CreateObject("GvrReticlePointer", &head.transform());
    reticle.SetLayer(kIgnoreRaycastLayer);
    auto ringMaterial = std::make_shared<Material>(ShaderKind::Reticle);
    const Palette& palette = Palette::Current();
    ringMaterial->SetColor(palette.reticleStart);
    Show(reticle, MeshFactory::ReticleRing(20), ringMaterial);
    c.pointer = &reticle.AddComponent<GazeReticlePointer>();
    c.pointer->player = c.player;
    c.pointer->trigger = c.player->trigger;
    c.pointer->maxReticleDistance = 1500.0f;  // the reach of a shot

    SceneObject& dwell = scene.CreateObject("GazeDwellRing", &head.transform());
    dwell.SetLayer(kIgnoreRaycastLayer);
    auto dwellMaterial = std::make_shared<Material>(ShaderKind::Reticle);
    dwellMaterial->SetColor(palette.dwellRing);
    Show(dwell, MeshFactory::ReticleRing(4), dwellMaterial).SetSortingOrder(32767);
    dwell.AddComponent<GazeDwellRing>().pointer = c.pointer;

    Player& p = *c.player;
    p.vrCamera = c.head;
    p.vrCameraContainer = c.rig;
    // Two guns under the view, a little ahead, so a volley is seen leaving toward the target.
    p.laserPoints = {{-0.9f, -0.7f, 2.0f}, {0.9f, -0.7f, 2.0f}};
    return c;
}

// ---- Pools --------------------------------------------------------------------------------------
std::vector<PlayerLaser*> BuildPlayerBolts(Scene& scene, const PlaygameAssets& art, const Looks& looks) {
    std::vector<PlayerLaser*> pool;
    for (int i = 0; i < kPlayerBolts; ++i) {
        SceneObject& bolt = scene.CreateObject("PlayerLaser");
        bolt.SetLayer(kIgnoreRaycastLayer);
        // A thin bright streak: the bolts leave 2 m ahead of the eyes, where anything thicker
        // than a few centimetres fills the view like a searchlight.
        Part(scene, "Glow", bolt.transform(), art.bolt, looks.playerBolt, Vec3(0.0f), {0.05f, 0.05f, 30.0f});
        Glow(bolt, kPlayerBoltGlow);
        Trail(bolt, {0.6f, 1.0f, 0.85f, 0.9f}, 0.05f, 0.06f).minAngularWidth = 0.0025f;
        pool.push_back(&bolt.AddComponent<PlayerLaser>());
    }
    return pool;
}

std::vector<EnemyLaser*> BuildEnemyBolts(Scene& scene, const PlaygameAssets& art, const Looks& looks) {
    std::vector<EnemyLaser*> pool;
    for (int i = 0; i < kEnemyBolts; ++i) {
        SceneObject& bolt = scene.CreateObject("EnemyLaser");
        bolt.SetTag("EnemyAttack");
        bolt.SetLayer(kIgnoreRaycastLayer);
        bolt.AddComponent<SphereCollider>(1.5f, true);
        Part(scene, "Glow", bolt.transform(), art.bolt, looks.enemyBolt, Vec3(0.0f), {1.4f, 1.4f, 36.0f});
        Glow(bolt, kEnemyBoltGlow);
        Trail(bolt, {1.0f, 0.45f, 0.2f, 0.9f}, 0.16f, 2.5f).minAngularWidth = 0.004f;
        AudioSource& shot = bolt.AddComponent<AudioSource>();
        shot.SetClip(art.enemyShot);
        shot.SetSpatial(true);
        shot.SetFalloff(BattleSound::kEnemyShotFalloff);
        shot.SetVolume(BattleSound::kEnemyShotVolume);
        EnemyLaser& laser = bolt.AddComponent<EnemyLaser>();
        laser.speed = kEnemyBoltSpeed;
        laser.life = kEnemyBoltLife;
        pool.push_back(&laser);
    }
    return pool;
}

Explosion& BuildExplosion(Scene& scene, const PlaygameAssets& art, const char* name, float size,
                          float flashSize, uint32_t seed, float opacity = 0.85f, int particles = 160) {
    SceneObject& o = scene.CreateObject(name);
    o.SetLayer(kIgnoreRaycastLayer);
    ParticleBurst& burst = o.AddComponent<ParticleBurst>();
    // A white flash, then a hot fireball that cools to red smoke as it spreads, with sparks
    // flung well past it; it lasts as long as the explosion does.
    burst.maxParticles = particles;
    burst.lifetime = 1.5f;
    burst.speedMin = 2.0f;
    burst.speedMax = 34.0f;
    burst.startSize = 4.0f;
    burst.endSize = 16.0f;
    burst.startColor = {1.0f, 0.62f, 0.22f, opacity};
    burst.endColor = {0.4f, 0.06f, 0.02f, 0.0f};
    burst.sparkShare = 0.3f;
    burst.sparkSpeed = 3.5f;
    burst.sparkSize = 0.3f;
    burst.sparkColor = {1.0f, 0.88f, 0.55f, 1.0f};
    burst.flashTime = 0.5f;
    burst.flashSize = flashSize;
    burst.flashColor = {1.0f, 0.92f, 0.75f, 1.0f};
    burst.scale = size;
    burst.seed = seed;
    AudioSource& boom = o.AddComponent<AudioSource>();
    boom.SetClip(art.explosion);
    boom.SetSpatial(true);
    boom.SetFalloff(BattleSound::kExplosionFalloff);
    boom.SetVolume(BattleSound::kExplosionVolume);
    return o.AddComponent<Explosion>();
}

// ---- Fighters and rocks -------------------------------------------------------------------------
std::vector<SceneObject*> BuildFighters(Scene& scene, const PlaygameAssets& art, const Looks& looks,
                                        Player& player, const std::vector<Explosion*>& explosions) {
    std::vector<SceneObject*> fighters;
    for (int i = 0; i < kFighters; ++i) {
        SceneObject& f = scene.CreateObject("Enemy");
        f.SetTag("Enemy");
        // Larger than the hull, so the gaze finds a fighter that is only a few pixels across.
        f.AddComponent<SphereCollider>(1.5f * kFighterScale, true);
        Part(scene, "Hull", f.transform(), art.fighter, looks.hull, Vec3(0.0f), Vec3(kFighterScale));
        SceneObject& exhaust = scene.CreateObject("EngineGlow", &f.transform());
        exhaust.transform().SetLocalPosition(Vec3(0.0f, 0.0f, -1.05f) * kFighterScale);
        Glow(exhaust, kEngineGlow);
        // Red lights on the wingtip cannons: the enemy's colours, seen from any side.
        for (float side : {1.0f, -1.0f}) {
            SceneObject& light = scene.CreateObject("NavLight", &f.transform());
            light.transform().SetLocalPosition(Vec3(1.12f * side, -0.08f, -0.92f) * kFighterScale);
            GlowSprite& g = Glow(light, kNavLight);
            g.pulse = 0.6f;
            g.pulseRate = 1.2f;
        }
        // A fighter parked after its death, or brought back, jumps: its exhaust does not follow.
        Trail(f, {1.0f, 0.55f, 0.3f, 0.7f}, 1.2f, 0.3f * kFighterScale).maxJump = 60.0f;
        Enemy& e = f.AddComponent<Enemy>();
        e.player = &player;
        e.rotationalDamp = kFighterTurn[std::min(int(GameGlobal::gameDifficulty), 2)];
        e.playerLayerMask = (1u << 0) | (1u << kPlayerLayer);  // rocks block the line of sight
        e.explosion = explosions[size_t(i) % explosions.size()];
        fighters.push_back(&f);
    }
    return fighters;
}

std::vector<Asteroid*> BuildAsteroidField(Scene& scene, const PlaygameAssets& art, const Looks& looks,
                                          Player& player, const std::vector<Explosion*>& explosions,
                                          int count) {
    AsteroidManager& field = scene.CreateObject("AsteroidManager").AddComponent<AsteroidManager>();
    field.player = &player;
    field.scaleMultiplier = 40.0f;  // rocks of 4 to 40 units
    std::vector<Asteroid*> rocks;
    for (int i = 0; i < count; ++i) {
        SceneObject& rock = scene.CreateObject("Asteroid");
        rock.SetTag("Asteroid");
        Show(rock, art.rocks[size_t(i) % art.rocks.size()], looks.rock);
        rock.AddComponent<SphereCollider>(0.5f, true);
        Asteroid& a = rock.AddComponent<Asteroid>();
        a.minAsteroidRotationSpeed = 4.0f;  // a visible tumble
        a.maxAsteroidRotationSpeed = 25.0f;
        a.minAsteroidDriftSpeed = 0.5f;
        a.maxAsteroidDriftSpeed = 3.0f;
        a.explosion = explosions[size_t(i) % explosions.size()];
        a.field = &field;
        field.asteroids.push_back(&rock.transform());
        rocks.push_back(&a);
    }
    return rocks;
}

// ---- Backdrops ----------------------------------------------------------------------------------
SceneObject& BuildEnvironment(Scene& scene, const char* name, const Vec3& sunDirection, const Vec3& sunColor,
                              const Vec3& ambient) {
    SceneObject& env = scene.CreateObject(name);
    SpaceEnvironment& e = env.AddComponent<SpaceEnvironment>();
    e.sunDirection = sunDirection;
    e.sunColor = sunColor;
    e.ambient = ambient;
    return env;
}

void AddSky(Scene& scene, SceneObject& env, const PlaygameAssets& art, const std::shared_ptr<Texture>& sky) {
    auto m = std::make_shared<Material>(ShaderKind::Additive);
    m->SetColor("_TintColor", Vec4(0.5f));  // the texture as it is
    m->SetMainTexture(sky);
    Part(scene, "Sky", env.transform(), art.skySphere, m, Vec3(0.0f), Vec3(2.0f * kSkyRadius));
}

void AddWorld(Scene& scene, SceneObject& env, const PlaygameAssets& art, const std::shared_ptr<Texture>& map,
              const Vec3& direction, float radius) {
    auto m = LitMaterial({1.0f, 1.0f, 1.0f, 1.0f});
    m->SetMainTexture(map);
    m->SetColor("_Ambient", Vec4(0.03f, 0.03f, 0.05f, 1.0f));
    SceneObject& world = Part(scene, "SetPiece", env.transform(), art.solar->sphere, m,
                              direction * (kSkyRadius * 0.75f), Vec3(2.0f * radius));
    world.transform().SetLocalEulerAngles({12.0f, 30.0f, -18.0f});  // bands at a slant
}

std::vector<SceneObject*> BuildEnvironments(Scene& scene, const PlaygameAssets& art) {
    // The first is the tour's: the stars alone, lit by the Sun at the origin.
    SceneObject& stars = BuildEnvironment(scene, "SpaceStarfield", glm::normalize(Vec3(0.4f, 0.6f, -0.7f)),
                                          {1.0f, 0.97f, 0.92f}, {0.2f, 0.2f, 0.24f});
    SceneObject& nebula = BuildEnvironment(scene, "SpaceNebula", PlaygameAssets::kNebulaLightDirection,
                                           {0.85f, 0.9f, 1.0f}, {0.2f, 0.16f, 0.26f});
    AddSky(scene, nebula, art, art.nebula);
    SceneObject& dusk = BuildEnvironment(scene, "SpaceDuskSun", PlaygameAssets::kDuskSunDirection,
                                         {1.0f, 0.82f, 0.62f}, {0.22f, 0.16f, 0.13f});
    AddSky(scene, dusk, art, art.duskNebula);
    Part(scene, "DistantSun", dusk.transform(), art.sunDisc, FlatMaterial({1.0f, 0.93f, 0.8f, 1.0f}),
         PlaygameAssets::kDuskSunDirection * (kSkyRadius * 0.93f), Vec3(kSkyRadius * 0.015f));
    // Nearer than the clouds: a half-lit banded giant in the nebula, a moon at dusk, an ice
    // giant over the bare stars of the combat (the tour has its own planets). They ride with the
    // sky, so the field has depth without anything to fly into.
    if (art.solar && art.solar->maps.size() > 10) {
        AddWorld(scene, nebula, art, art.solar->maps[5], glm::normalize(Vec3(0.85f, -0.2f, 0.45f)), 2400.0f);
        AddWorld(scene, dusk, art, art.solar->maps[10], glm::normalize(Vec3(0.55f, 0.2f, 0.8f)), 1300.0f);
        if (GameGlobal::sceneType != Enums::SceneType::solarSysytem)
            AddWorld(scene, stars, art, art.solar->maps[8], glm::normalize(Vec3(-0.3f, 0.45f, 0.85f)),
                     1800.0f);
    }
    return {&stars, &nebula, &dusk};
}

// ---- HUD ----------------------------------------------------------------------------------------
// The player's text size, which the play scene's texts and their boxes grow by: it is chosen
// in the menu, so it holds while the scene is up.
float TextGrowth() { return PlayerOptions::Fraction(PlayerOptions::Option::textSize); }

struct HudLayout {  // canvas units; in the viewer from the view's centre, else of the 1280 × 720 screen
    Anchor scoreAnchor, healthAnchor;
    Vec2 scoreBox, scoreBoxSize, scoreTitle, score, healthBox, boxSize, message, arrow;
};

// In the viewer the two boxes sit 17° out and 16.5° up, inside each lens's sharp middle and
// above the game-over card (which reaches 11° up, 12° to an eye beside it); the damage arrow
// below the card; on the bare phone they go to the
// top-left corner (the one the HUD itself moves them to for the hand-held phone), leaving
// the top-right to the radar and the lower corners to the thumbs. Larger text grows the boxes
// with it: in the viewer toward the middle and up, so their outer and lower edges stay where
// the lens is sharp (the game-over card, grown too, then reaches over them: they give way to
// it); on the phone out of the corner, the hull's box
// staying under the score's.
HudLayout LayoutFor(bool vr, float grow) {
    const Vec2 box = Vec2(140.0f, 76.0f) * grow;
    if (vr) {
        const float x = HudStyle::Units(17.0f), y = HudStyle::Units(16.5f);
        const Vec2 shift = Vec2(70.0f, 38.0f) * (grow - 1.0f);
        return {.scoreAnchor = Anchor::Center,
                .healthAnchor = Anchor::Center,
                .scoreBox = {-x + shift.x, y + shift.y},
                .scoreBoxSize = box,
                .scoreTitle = {-x + shift.x, y + shift.y + 17.0f * grow},
                .score = {-x + shift.x, y + shift.y - 13.0f * grow},
                .healthBox = {x - shift.x, y + shift.y},
                .boxSize = box,
                .message = {0, HudStyle::Units(7.0f)},
                .arrow = {0, -HudStyle::Units(14.0f)}};
    }
    const Vec2 corner{30.0f, -22.0f};  // the score box's top-left
    return {.scoreAnchor = Anchor::TopLeft,
            .healthAnchor = Anchor::TopLeft,
            .scoreBox = corner + Vec2(130.0f, -28.0f) * grow,
            .scoreBoxSize = Vec2(260.0f, 56.0f) * grow,
            .scoreTitle = corner + Vec2(70.0f, -28.0f) * grow,
            .score = corner + Vec2(190.0f, -28.0f) * grow,
            .healthBox = corner + Vec2(20.0f, 0.0f) + Vec2(70.0f, -98.0f) * grow,
            .boxSize = box,
            .message = {0, 150},
            .arrow = {0, -150}};
}

InGameHUD& BuildHud(Scene& scene, const Craft& craft) {
    const bool vr = GameGlobal::gameMode == Enums::GameMode::vr;
    const float grow = TextGrowth();
    const HudLayout at = LayoutFor(vr, grow);
    const int caption = HudStyle::FontSize(HudStyle::kCaptionDegrees);
    const int value = HudStyle::FontSize(HudStyle::kValueDegrees);
    UiBuilder ui(scene);
    Canvas& canvas =
        ui.MakeCanvas("HUD", vr ? CanvasRenderMode::CameraPlane : CanvasRenderMode::ScreenOverlay, 10);
    canvas.SetPlaneDistance(1.5f);
    canvas.sceneObject().AddComponent<CanvasTextSize>();
    Transform& root = canvas.transform();
    // Overlays reach past the canvas: in the viewer each eye sees wider than the camera's view.
    constexpr float kBeyondView = -600.0f;

    InGameHUD& hud = scene.CreateObject("InGameHUD").AddComponent<InGameHUD>();
    hud.vrCamera = craft.head;
    hud.gazeReticlePointer = craft.pointer;
    const HudLayout handheld = LayoutFor(false, grow);
    hud.handheldScoreTitleAt = handheld.scoreTitle;
    hud.handheldScoreAt = handheld.score;
    hud.handheldHealthAt = handheld.healthBox;
    // The pain flash and the death tint are a vignette: they darken only the rim of the view,
    // so the middle (the game-over panel, the next target) stays clear. Taller than the
    // canvas: in the viewer each eye sees more of the height than the camera's view.
    const Vec2 rimOfTheEye{0.0f, vr ? 720.0f : 0.0f};
    hud.imgPain = &ui.AddImage(root, {.name = "imgPain",
                                      .anchor = Anchor::Fill,
                                      .size = rimOfTheEye,
                                      .sprite = "vignette",
                                      .raycastTarget = false});
    hud.imgDead = &ui.AddImage(root, {.name = "imgDead",
                                      .anchor = Anchor::Fill,
                                      .size = rimOfTheEye,
                                      .color = {0.35f, 0.0f, 0.03f, 0.85f},
                                      .sprite = "vignette",
                                      .raycastTarget = false});
    // Score and hull in one style: a caption over its value on a dark box. The score's box
    // is only the combat's: the tour hides the numbers and has nothing to put in it.
    Image* scoreBox = nullptr;
    if (GameGlobal::sceneType == Enums::SceneType::spaceCombat)
        scoreBox = &ui.AddImage(root, {.name = "imgScoreBackground",
                                       .anchor = at.scoreAnchor,
                                       .offset = at.scoreBox,
                                       .size = at.scoreBoxSize,
                                       .pivot = Pivot::Center,
                                       .color = HudStyle::kPanel,
                                       .raycastTarget = false});
    hud.txtScoreTitle = &ui.AddText(root, {.name = "txtScoreTitle",
                                           .anchor = at.scoreAnchor,
                                           .offset = at.scoreTitle,
                                           .size = Vec2(140, 30) * grow,
                                           .pivot = Pivot::Center,
                                           .text = "<b>SCORE</b>",
                                           .fontSize = caption,
                                           .color = HudStyle::kAccent});
    hud.txtScore = &ui.AddText(root, {.name = "txtScore",
                                      .anchor = at.scoreAnchor,
                                      .offset = at.score,
                                      .size = Vec2(140, 44) * grow,
                                      .pivot = Pivot::Center,
                                      .text = "0",
                                      .fontSize = value,
                                      .color = HudStyle::kInk});
    Image& healthBox = ui.AddImage(root, {.name = "imgHealthBackground",
                                          .anchor = at.healthAnchor,
                                          .offset = at.healthBox,
                                          .size = at.boxSize,
                                          .pivot = Pivot::Center,
                                          .color = HudStyle::kPanel,
                                          .raycastTarget = false});
    hud.imgHealthBackground = &healthBox.sceneObject();
    if (vr && grow > 1.0f) {
        hud.underGameOverCard = {&hud.txtScoreTitle->sceneObject(), &hud.txtScore->sceneObject(),
                                 hud.imgHealthBackground};
        if (scoreBox) hud.underGameOverCard.push_back(&scoreBox->sceneObject());
    }
    ui.AddText(healthBox.transform(), {.name = "txtHealthTitle",
                                       .anchor = Anchor::StretchTop,
                                       .offset = Vec2(0, -3) * grow,
                                       .size = Vec2(0, 28) * grow,
                                       .text = "<b>HULL</b>",
                                       .fontSize = caption,
                                       .color = HudStyle::kAccent});
    hud.txtHealth = &ui.AddText(healthBox.transform(), {.name = "txtHealth",
                                                        .anchor = Anchor::StretchBottom,
                                                        .offset = Vec2(0, 4) * grow,
                                                        .size = Vec2(0, 42) * grow,
                                                        .text = "100",
                                                        .fontSize = value,
                                                        .color = HudStyle::kInk});
    hud.txtMessage = &ui.AddText(root, {.name = "txtMessage",
                                        .offset = at.message,
                                        .size = Vec2(760, 48) * grow,
                                        .fontSize = value,
                                        .color = HudStyle::kInk});
    hud.damageArrowTransform = &ui.AddImage(root, {.name = "DamageArrow",
                                                   .offset = at.arrow,
                                                   .size = {84, 46},
                                                   .sprite = "chevron",
                                                   .raycastTarget = false})
                                    .transform();
    hud.imgFade = &ui.AddImage(root, {.name = "imgFade",
                                      .anchor = Anchor::Fill,
                                      .inset = kBeyondView,
                                      .color = {0.0f, 0.0f, 0.0f, 1.0f},
                                      .raycastTarget = false});
    return hud;
}

// The game-over panel floats in the world in front of the head (InGameHUD places it) and is
// pressed by gaze: the ray hits a button's face, whose parent is the button. The HUD places
// the panel's point 0.4 m above the eyes; the card hangs that far below it, so it meets the
// gaze straight ahead.
constexpr float kCardDrop = 0.4f;   // metres
constexpr float kPanelScale = 0.001f;  // metres per canvas unit: 0.76 × 0.54 m, 1.3 m ahead

SceneObject& BuildGameOverPanel(Scene& scene, VRManager& director, Transform& head) {
    UiBuilder ui(scene);
    Canvas& canvas = ui.MakeCanvas("pnlGameOver", CanvasRenderMode::WorldSpace, 20);
    SceneObject& panel = canvas.sceneObject();
    panel.AddComponent<Panel>();
    panel.AddComponent<CanvasTextSize>();
    // Larger text makes the whole card larger: its layout grows with the text, so every line
    // keeps its room, and its middle stays where the gaze meets it.
    const float grow = TextGrowth();
    const Vec2 size = Vec2(760.0f, 540.0f) * grow;
    RectTransform& rect = *panel.GetComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetPivot({0.5f, 0.5f + kCardDrop / kPanelScale / size.y});
    panel.transform().SetLocalScale(Vec3(kPanelScale));
    panel.AddComponent<GameOverCard>().head = &head;  // and where a head looking up or down sees it
    Transform& root = panel.transform();
    // Nearly opaque: the craft's own explosion blooms round the eyes as the panel appears.
    ui.AddImage(root, {.name = "Card",
                       .anchor = Anchor::Fill,
                       .color = {0.02f, 0.04f, 0.09f, 0.94f},
                       .raycastTarget = false});
    ui.AddImage(root, {.name = "CardEdge",
                       .anchor = Anchor::StretchTop,
                       .size = Vec2(0, 6) * grow,
                       .color = HudStyle::kAlert,
                       .raycastTarget = false});
    // Read from 1.3 m, 1000 units a metre: the HUD's angles at that distance.
    const auto at = [](float degrees) {
        return int(std::lround(1300.0f * std::tan(degrees * MathUtil::kDeg2Rad)));
    };
    ui.AddText(root, {.name = "txtGameOver",
                      .anchor = Anchor::StretchTop,
                      .offset = Vec2(0, -14) * grow,
                      .size = Vec2(0, 84) * grow,
                      .text = "<b>GAME OVER</b>",
                      .fontSize = at(HudStyle::kTitleDegrees),
                      .color = HudStyle::kAlert});
    // The game's result under the title: the score and the difficulty's best side by side, and a
    // mark over them when this game set the best.
    GameOverResult& result = panel.AddComponent<GameOverResult>();
    result.txtNewBest = &ui.AddText(root, {.name = "txtNewBest",
                                           .anchor = Anchor::StretchTop,
                                           .offset = Vec2(0, -98) * grow,
                                           .size = Vec2(0, 50) * grow,
                                           .text = "<b>NEW BEST</b>",
                                           .fontSize = at(HudStyle::kCaptionDegrees),
                                           .color = {1.0f, 0.84f, 0.3f, 1.0f}});
    const auto resultText = [&](const char* name, const char* text, float x) {
        return &ui.AddText(root, {.name = name,
                                  .anchor = Anchor::Top,
                                  .offset = Vec2(x, -180) * grow,
                                  .size = Vec2(350, 64) * grow,
                                  .text = text,
                                  .fontSize = at(HudStyle::kButtonDegrees),
                                  .color = HudStyle::kInk});
    };
    result.txtResultScore = resultText("txtResultScore", "SCORE 0", -185.0f);
    result.txtBest = resultText("txtBest", "BEST 0", 185.0f);
    ui.AddText(root, {.name = "txtGameOverHint",
                      .anchor = Anchor::StretchBottom,
                      .offset = Vec2(0, 4) * grow,
                      .size = Vec2(0, 50) * grow,
                      .text = "Rest your gaze on a button",
                      .fontSize = at(HudStyle::kCaptionDegrees),
                      .color = {0.75f, 0.82f, 0.92f, 1.0f}});
    // The gaze first meets the middle of the card, between the result and the buttons, not a
    // button: a second's rest on one presses it. Restart just below, the way out under it,
    // the hint at the foot.
    struct Choice {
        const char* name;
        const char* label;
        Vec2 offset, size;
        void (VRManager::*op)();
    };
    const Choice choices[] = {{"RestartGame", "RESTART", {0, -76}, {420, 96}, &VRManager::RestartGame},
                              {"MainMenu", "MAIN MENU", {0, -172}, {420, 76}, &VRManager::MainMenu}};
    for (const Choice& c : choices) {
        VRManager* d = &director;
        auto op = c.op;
        Button& b = ui.AddButton(root, {.name = c.name,
                                        .offset = c.offset * grow,
                                        .size = c.size * grow,
                                        .onClick = [d, op] { (d->*op)(); },
                                        .color = HudStyle::kAccent});
        ui.AddImage(b.transform(), {.name = std::string(c.name) + "Face",
                                    .anchor = Anchor::Fill,
                                    .inset = 5.0f * grow,
                                    .color = {0.06f, 0.16f, 0.3f, 1.0f}});
        const std::string label = std::string("<b>") + c.label + "</b>";
        ui.AddText(b.transform(), {.name = std::string(c.name) + "Label",
                                   .anchor = Anchor::Fill,
                                   .text = label,
                                   .fontSize = at(HudStyle::kButtonDegrees),
                                   .color = HudStyle::kInk});
    }
    return panel;
}

// ---- Radar --------------------------------------------------------------------------------------
struct MarkerLook {
    std::shared_ptr<Mesh> blip;
    Vec3 blipScale;
    std::shared_ptr<Material> strong, faint;  // the blip; its line and stalk
};

Transform& BuildMarker(Scene& scene, Transform& radar, const PlaygameAssets& art, const MarkerLook& look,
                       const char* name) {
    SceneObject& m = scene.CreateObject(name, &radar);
    m.SetLayer(kIgnoreRaycastLayer);
    Part(scene, "Line", m.transform(), art.unitBox, look.faint, Vec3(0.0f), {0.0015f, 1.0f, 0.0015f});
    Part(scene, "Stalk", m.transform(), art.unitBox, look.faint, Vec3(0.0f), {0.0015f, 1.0f, 0.0015f});
    Part(scene, "Blip", m.transform(), look.blip, look.strong, Vec3(0.0f), look.blipScale);
    m.SetActive(false);
    return m.transform();
}

SceneObject& BuildRadar(Scene& scene, const PlaygameAssets& art, const Craft& craft,
                        const std::vector<SceneObject*>& fighters, const std::vector<Asteroid*>& rocks,
                        const std::vector<EnemyLaser*>& bolts) {
    // In the viewer the body turns after the head's yaw round the rig's centre and the
    // instrument hangs below and ahead of the eyes, where a glance down finds it. On the bare
    // phone it is a corner instrument: carried in the view's top-right corner (the lower
    // corners are the thumbs'), the body still turning level after the view's yaw.
    const bool vr = GameGlobal::gameMode == Enums::GameMode::vr;
    Transform* holder = craft.rig;
    if (!vr) {
        SceneObject& corner = scene.CreateObject("RadarCorner", craft.head);
        corner.SetLayer(kIgnoreRaycastLayer);
        // 1.08 m right of and 0.5 m above the view's middle at 1.3 m ahead, as far in from the
        // corner as it is on a 16:9 screen; moved in on a narrower one (a phone held upright).
        ViewCorner& place = corner.AddComponent<ViewCorner>();
        place.view = craft.camera;
        place.at = Vec3(1.08f, 0.5f, 1.3f);
        const float halfHeight =
            place.at.z * std::tan(0.5f * craft.camera->fieldOfView() * MathUtil::kDeg2Rad);
        place.margin = Vec2(halfHeight * 16.0f / 9.0f - place.at.x, halfHeight - place.at.y);
        holder = &corner.transform();
    }
    SceneObject& body = scene.CreateObject("RadarBody", holder);
    body.SetLayer(kIgnoreRaycastLayer);
    RadarMovement& motion = body.AddComponent<RadarMovement>();
    SceneObject& radar = scene.CreateObject("Radar", &body.transform());
    radar.SetLayer(kIgnoreRaycastLayer);
    radar.transform().SetLocalPosition(vr ? Vec3(0.0f, -0.36f, 1.0f) : Vec3(0.0f));
    Transform& r = radar.transform();

    const Palette& palette = Palette::Current();
    const auto grid = GlowMaterial(palette.radarGrid);
    Part(scene, "Disc", r, MeshFactory::Ring(0.0f, kRadarRadius, 48), GlowMaterial(palette.radarDisc),
         Vec3(0.0f), Vec3(1.0f));
    Part(scene, "RangeRing", r, art.ring, grid, Vec3(0.0f), Vec3(kRadarRadius));
    Part(scene, "InnerRing", r, art.ring, grid, Vec3(0.0f), Vec3(kRadarRadius * 0.5f));
    Part(scene, "Craft", r, art.blipFighter, FlatMaterial(palette.radarCraft), Vec3(0.0f), Vec3(0.008f));
    // Decorative parts: their 90° tilt lays their own xy plane on the radar's plane.
    SceneObject& top = scene.CreateObject("Top", &r);
    top.SetLayer(kIgnoreRaycastLayer);
    Part(scene, "Sweep", top.transform(), art.unitBox, GlowMaterial(palette.radarSweep),
         {0.0f, kRadarRadius * 0.5f, 0.0f}, {0.002f, kRadarRadius, 0.002f});
    SceneObject& bottom = scene.CreateObject("Bottom", &r);
    bottom.SetLayer(kIgnoreRaycastLayer);
    for (int i = 0; i < 12; ++i) {
        SceneObject& tick =
            Part(scene, "Tick", bottom.transform(), art.unitBox, grid, Vec3(0.0f), {0.002f, 0.014f, 0.002f});
        const float a = float(i) * 30.0f * 3.1415927f / 180.0f;
        const float at = kRadarRadius + 0.01f;
        tick.transform().SetLocalPosition({at * std::sin(a), at * std::cos(a), 0.0f});
        tick.transform().SetLocalEulerAngles({0.0f, 0.0f, -float(i) * 30.0f});
    }
    motion.mainCamera = craft.head;
    motion.top = &top.transform();
    motion.bottom = &bottom.transform();
    motion.spdTop = 90.0f;
    motion.spdBottom = -12.0f;

    // Fighters: the craft's own shape in vermilion; rocks: lumps in pale grey; bolts: yellow dashes.
    const MarkerLook fighterLook{art.blipFighter, Vec3(0.012f), FlatMaterial(palette.fighter),
                                 GlowMaterial(palette.fighterTrace)};
    const MarkerLook rockLook{art.blipRock, Vec3(0.01f), FlatMaterial(palette.rock),
                              GlowMaterial(palette.rockTrace)};
    const MarkerLook boltLook{
        art.blipBolt, {0.004f, 0.004f, 0.018f}, FlatMaterial(palette.bolt), GlowMaterial(palette.boltTrace)};

    RadarRender& render = radar.AddComponent<RadarRender>();
    render.player = craft.player;
    render.maxRange = kRadarScale;
    for (SceneObject* f : fighters) {
        render.enemy.push_back(f->GetComponent<Enemy>());
        render.marker.push_back(&BuildMarker(scene, r, art, fighterLook, "FighterMarker"));
    }
    RadarContacts& contacts = radar.AddComponent<RadarContacts>();
    contacts.player = craft.player;
    contacts.maxRange = kRadarScale;
    contacts.asteroids = rocks;
    contacts.bolts = bolts;
    for (int i = 0; i < 16; ++i)
        contacts.asteroidMarkers.push_back(&BuildMarker(scene, r, art, rockLook, "RockMarker"));
    for (int i = 0; i < 8; ++i)
        contacts.boltMarkers.push_back(&BuildMarker(scene, r, art, boltLook, "BoltMarker"));
    return body;
}

}  // namespace

std::shared_ptr<void> PreparePlaygameScene(PrepareProgress& progress) {
    auto art = PlaygameAssets::Make();
    progress.Set(1.0f);
    return art;
}

void BuildPlaygameScene(Scene& scene) { BuildPlaygameScene(scene, PlaygameSetup{}); }

void BuildPlaygameScene(Scene& scene, const PlaygameSetup& setup) {
    EnsureRunObjects(scene);
    std::shared_ptr<PlaygameAssets> made;
    const PlaygameAssets* art = scene.assets<PlaygameAssets>();
    if (!art) {  // loaded without its preparation step (a test's LoadSceneNow)
        made = PlaygameAssets::Make();
        art = made.get();
    }
    PlaygameAssets::RegisterSprites(*art);
    const Looks looks;

    VRManager& director = scene.CreateObject("VRManager").AddComponent<VRManager>();
    const Craft craft = BuildCraft(scene);
    director.player = craft.player;

    craft.player->laser = BuildPlayerBolts(scene, *art, looks);
    director.enemyLaser = BuildEnemyBolts(scene, *art, looks);
    std::vector<Explosion*> explosions;
    for (int i = 0; i < kExplosions; ++i)
        explosions.push_back(&BuildExplosion(scene, *art, "Explosion", 5.0f, 40.0f, 11u + uint32_t(i)));
    // At the eye: a flash there would only cut the near plane, and a full fireball (its
    // particles added over each other) would white out the view the game-over card appears
    // in; a few faint ones wash it orange and still read as the end.
    craft.player->explosion = &BuildExplosion(scene, *art, "CraftExplosion", 1.0f, 0.0f, 5u, 0.05f, 24);

    director.enemies = BuildFighters(scene, *art, looks, *craft.player, explosions);
    const std::vector<Asteroid*> rocks =
        BuildAsteroidField(scene, *art, looks, *craft.player, explosions, setup.asteroids);
    director.spaceScene = BuildEnvironments(scene, *art);
    const SolarSystemRefs solar = BuildSolarSystem(scene, *craft.camera, art->solar.get());
    director.sun = solar.sun;
    director.planet = solar.planets;
    if (GameGlobal::sceneType == Enums::SceneType::solarSysytem) {
        Transform& start = craft.player->transform();
        start.SetPosition(solar.viewStart);
        start.SetRotation(MathUtil::LookRotation(solar.viewTarget - solar.viewStart));
        craft.rig->SetPosition(start.position());
        craft.rig->SetRotation(start.rotation());  // in VR the head turns from here
    }

    InGameHUD& hud = BuildHud(scene, craft);
    hud.pnlGameOver = &BuildGameOverPanel(scene, director, *craft.head);
    SceneObject& radar = BuildRadar(scene, *art, craft, director.enemies, rocks, director.enemyLaser);
    if (GameGlobal::sceneType == Enums::SceneType::solarSysytem) radar.SetActive(false);

    // The bare phone's joystick, touch look and shoot zone (they switch themselves off in VR).
    const TouchControls touch =
        BuildTouchControls(scene, {.lookPivot = craft.lookPivot, .gazeReticlePointer = craft.pointer});
    craft.player->uiMobileJoystick = touch.joystick;

    // A shot and a hit go by direct references: the craft, the pointer, the fighters and the
    // rocks get the scene's own HUD, director and audio manager (the run-long one, when there
    // is one already; else they find it when first needed).
    AudioManager* audio = World::Current().FindObjectOfType<AudioManager>();
    craft.player->hud = &hud;
    craft.player->director = &director;
    craft.player->audio = audio;
    craft.pointer->audio = audio;
    for (SceneObject* fighter : director.enemies) {
        Enemy& e = *fighter->GetComponent<Enemy>();
        e.hud = &hud;
        e.director = &director;
    }
    for (Asteroid* a : rocks) a->audio = audio;
}

}  // namespace sg
