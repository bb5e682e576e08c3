/*
 * Builds a combat arena through scene callbacks and lets a test step it frame by frame. Start
 * keeps the description, loads the boot scene for the audio data and main manager, then the arena,
 * whose builder fills the harness's raw pointers and lists. Those pointers describe the latest
 * arena built and are null or empty before the first. Game-wide statics are reset before the
 * engine harness is constructed, so values from an earlier test do not reach it. Sound is checked
 * through the start events recorded by the virtual backend.
 */
#pragma once
// A small play scene built in code: the craft with its head camera rig and muzzles, the bolt
// pools, a few fighters and rocks, the director, the HUD with its widgets and game-over panel,
// the gaze pointer, and the run-long audio manager with clips a test can count. Tests drive
// the gaze by calling the pointer's hooks, as the gaze module does each frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertisingManager.h"
#include "audio/AudioManager.h"
#include "audio/AudioSceneData.h"
#include "combat/Asteroid.h"
#include "combat/AsteroidManager.h"
#include "combat/CameraRigFollow.h"
#include "combat/Enemy.h"
#include "combat/EnemyLaser.h"
#include "combat/Explosion.h"
#include "combat/GazeReticlePointer.h"
#include "combat/InGameHUD.h"
#include "combat/Player.h"
#include "combat/PlayerLaser.h"
#include "combat/VRManager.h"
#include "game/GameGlobal.h"
#include "game/MainManager.h"
#include "input/TriggerInput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/Scenes.h"
#include "solar/Planet.h"
#include "support/Harness.h"

namespace sg::test {

// Input a test sets before a frame: `once` runs at the next poll only, `each` at every poll.
class TestInput : public InputSource {
public:
    std::function<void(Input&)> once;
    std::function<void(Input&)> each;
    void Poll(Input& input) override {
        // The standing callback goes first, so where both write the same field of the input, the
        // value from `once` wins for that poll.
        if (each) each(input);
        if (once) {
            // Moved out and cleared before the call, so a callback may set `once` again for the
            // following poll; clearing afterwards would wipe that new one. The explicit null is
            // needed because a moved-from std::function is left in an unspecified state.
            auto f = std::move(once);
            once = nullptr;
            f(input);
        }
    }
};

// Sizes of the arena that Start builds. A count of zero simply skips that loop: by default the
// asteroid manager exists but its list is empty.
struct ArenaDesc {
    int enemies = 2;
    int enemyBolts = 3;
    int playerBolts = 3;
    int asteroids = 0;
    int environments = 3;
    int planets = 2;
    // Two muzzles mirrored about the craft's middle: same height and depth, one unit to either
    // side in x.
    std::vector<Vec3> laserPoints{{-1.0f, -0.5f, 1.0f}, {1.0f, -0.5f, 1.0f}};
};

class CombatHarness : public Harness {
public:
    // FreshProcess sits in the base initialiser because the statics must be reset before Harness
    // is constructed; the body would be too late. The scenes are only registered here, so a test
    // can still change statics or the clips between construction and Start. The callbacks capture
    // `this`, so the harness has to stay at its address.
    explicit CombatHarness(HarnessDesc desc = {}) : Harness(FreshProcess(desc)) {
        RegisterScenes(world().scenes());
        world().scenes().Register("Boot", {nullptr, [this](Scene& s) { BuildBoot(s); }});
        world().scenes().Register("Arena", {nullptr, [this](Scene& s) { BuildArena(s); }});
        auto source = std::make_unique<TestInput>();
        // The engine takes ownership two lines on; this raw pointer is how a test reaches the
        // source afterwards, and it holds only while the engine keeps that source.
        input = source.get();
        engine().SetInputSource(std::move(source));
        // The tests call the gaze pointer's hooks themselves; the live gaze ray would also act
        // on whatever the head happens to face. A test of the live ray gives it a mask again.
        engine().gaze().raycastMask = 0;
        // Without a virtual backend nothing is recorded and Heard returns 0. With one, old events
        // are dropped first, so counts start from zero for this harness; sounds started while the
        // scenes load are counted too.
        if (auto* v = AudioSystem::Get().virtualBackend()) {
            v->ClearEvents();
            v->SetRecording(true);
        }
    }

    // The run-long objects of the start-up scene, then the arena.
    void Start(ArenaDesc d = {}) {
        // Stored before the loads, because BuildArena reads the sizes from the member and the
        // scene callback takes no description of its own.
        desc = std::move(d);
        world().scenes().LoadSceneNow("Boot");
        world().scenes().LoadSceneNow("Arena");
    }
    // Frames until the director's start delay is over and the fighters are in play.
    bool StepUntilFightersFly(int maxFrames = 400) {
        // Looks at the first fighter alone, and before stepping, so a fighter already in play
        // costs no frame. With no fighters described it runs through maxFrames steps and returns
        // false.
        for (int i = 0; i < maxFrames; ++i) {
            if (!enemies.empty() && enemies[0]->GetIsActive()) return true;
            Step();
        }
        return false;
    }

    // Starts of a clip on any source so far (own clip or one-shot).
    int Heard(const AudioClip& clip) const {
        // A running total since the harness was constructed, not since the last call. To test one
        // action, take the count before it and compare it with the count after.
        int n = 0;
        if (auto* v = AudioSystem::Get().virtualBackend())
            for (const auto& e : v->events())
                if (e.kind == VirtualAudioBackend::Event::Kind::Start && e.clip == clip) ++n;
        return n;
    }

    // Fills in just the object and the point; the other fields of the result keep their defaults,
    // so code that reads them sees no real ray data.
    static PointerRaycastResult HitOn(SceneObject& o, const Vec3& point) {
        PointerRaycastResult r;
        r.object = &o;
        r.worldPosition = point;
        return r;
    }
    // Uses the object's own position as the point hit, which suits tests where the exact spot on
    // the surface does not matter.
    static PointerRaycastResult HitOn(SceneObject& o) { return HitOn(o, o.transform().position()); }

    static Vec3 Of(Transform* t) { return t->position(); }
    // Goes from the label up to its parent, which carries the Button, as BuildHud took the label
    // from the button's first child. Call it after Start: the label is null until the HUD is
    // built.
    Button& restartButton() const {
        return *restartLabel->transform().parent()->sceneObject().GetComponent<Button>();
    }

    // Kept after Start, so loading "Arena" again builds an arena of the same sizes.
    ArenaDesc desc;
    TestInput* input = nullptr;

    // ---- The arena -----------------------------------------------------------------------------
    Player* player = nullptr;
    CharacterController* controller = nullptr;
    // Root of the camera; `head` is its child. Turning the head therefore leaves the rig's own
    // rotation alone.
    Transform* rig = nullptr;
    Transform* head = nullptr;
    GazeReticlePointer* pointer = nullptr;
    VRManager* director = nullptr;
    InGameHUD* hud = nullptr;
    AsteroidManager* field = nullptr;
    // This list and the ones for bolts, rocks, environments and planets are in creation order, so
    // index 0 is the object whose name ends in 0.
    std::vector<Enemy*> enemies;
    std::vector<EnemyLaser*> enemyBolts;
    std::vector<PlayerLaser*> bolts;
    std::vector<Asteroid*> asteroids;
    Explosion* craftExplosion = nullptr;
    Explosion* enemyExplosion = nullptr;
    Explosion* rockExplosion = nullptr;
    std::vector<SceneObject*> environments;
    std::vector<Transform*> planets;
    SceneObject* sun = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* restartLabel = nullptr;  // what the gaze hits on the restart button
    SceneObject* backLabel = nullptr;
    SceneObject* healthBox = nullptr;

    // ---- Clips ---------------------------------------------------------------------------------
    AudioClip fire = Clip("fire"), pain = Clip("pain"), armorHit = Clip("armorHit"), dead = Clip("dead");
    // `boom` and `zap` are set straight on the sources of the explosions and enemy bolts; the
    // other clips reach the game through the audio data filled in BuildBoot.
    AudioClip impact = Clip("impact"), alarm = Clip("alarm"), click = Clip("click"), boom = Clip("boom");
    AudioClip zap = Clip("zap"), ambiance = Clip("ambiance");
    std::vector<AudioClip> narrations = Narrations();  // in Enums::Planet order

private:
    static AudioClip Clip(const char* name) {
        // 4800 mono samples at 48000 per second last 0.1 s. The content is the same for each clip,
        // so it is the name that tells them apart in a failing test.
        return AudioClip::FromSamples(name, std::vector<int16_t>(4800, 1000), 48000, 1);
    }
    static std::vector<AudioClip> Narrations() {
        std::vector<AudioClip> v;
        // The index is cast to the enum, so the list position is the planet's value. The ten
        // entries match the `i % 10` that BuildArena uses for planet types.
        for (int i = 0; i < 10; ++i) v.push_back(Clip(Enums::Name(Enums::Planet(i))));
        return v;
    }
    // Hands the description back unchanged; it exists for its side effects on statics that outlive
    // a test. The scene type is set after the reset, which could otherwise overwrite it.
    static HarnessDesc FreshProcess(HarnessDesc d) {
        GameGlobal::ResetToDefaults();
        GameGlobal::sceneType = Enums::SceneType::spaceCombat;
        AdvertisingManager::adsCounter = 0;
        AdvertisingManager::timeElapsedSinceLastAds = 0.0f;
        return d;
    }

    void BuildBoot(Scene& s) {
        s.CreateObject("MainManager").AddComponent<MainManager>();
        AudioSceneData::Clips clips;
        clips.fire = fire;
        // A list with a single clip, like the one for `deadEffect`, so a test knows which clip to
        // count whichever entry is picked.
        clips.pain = {pain};
        clips.armorHit = armorHit;
        clips.deadEffect = {dead};
        clips.laserImpact = impact;
        clips.enemyAlarm = alarm;
        clips.buttonClick = click;
        clips.ambiance = ambiance;
        clips.planets = narrations;
        AudioSceneData::Build(s, clips);
    }

    // Makes one explosion with its burst and sound. The arena has three: one for the craft, one
    // shared by the fighters and one shared by the rocks, so two fighters lost together use the
    // same object.
    Explosion* MakeExplosion(Scene& s, const char* name) {
        SceneObject& o = s.CreateObject(name);
        o.AddComponent<ParticleBurst>();
        o.AddComponent<AudioSource>().SetClip(boom);
        return &o.AddComponent<Explosion>();
    }

    void BuildArena(Scene& s) {
        // A second load would otherwise append to pointers from the previous arena, and the new
        // craft and director would be handed those stale entries along with the fresh ones.
        enemies.clear(), enemyBolts.clear(), bolts.clear(), asteroids.clear();
        environments.clear(), planets.clear();

        // The rig is a root of its own that follows the craft: the craft takes the head's rotation
        // in VR mode.
        rig = &s.CreateObject("CameraRig").transform();
        SceneObject& cam = s.CreateObject("Main Camera", rig);
        cam.SetTag("MainCamera");
        Camera& camera = cam.AddComponent<Camera>();
        camera.tracked = true;
        head = &cam.transform();
        SceneObject& reticle = s.CreateObject("GazePointer", head);
        pointer = &reticle.AddComponent<GazeReticlePointer>();
        // Well beyond the default planets, which stand at z = 200 and 300.
        pointer->maxReticleDistance = 2000.0f;

        craftExplosion = MakeExplosion(s, "CraftExplosion");
        enemyExplosion = MakeExplosion(s, "EnemyExplosion");
        rockExplosion = MakeExplosion(s, "RockExplosion");

        SceneObject& craft = s.CreateObject("Player");
        craft.SetTag("Player");
        controller = &craft.AddComponent<CharacterController>();
        player = &craft.AddComponent<Player>();
        player->trigger = &craft.AddComponent<TriggerInput>();
        player->vrCamera = head;
        player->vrCameraContainer = rig;
        player->laserPoints = desc.laserPoints;
        player->explosion = craftExplosion;
        for (int i = 0; i < desc.playerBolts; ++i) {
            SceneObject& b = s.CreateObject("PlayerLaser" + std::to_string(i));
            b.AddComponent<TrailRenderer>();
            bolts.push_back(&b.AddComponent<PlayerLaser>());
        }
        // Assigned once the loop is done, so the craft receives the complete list.
        player->laser = bolts;
        pointer->player = player;
        // The pointer and the craft share one TriggerInput, so both read the same trigger state.
        pointer->trigger = player->trigger;
        // Added here and not where the rig is made, because its target, the craft, did not exist
        // yet.
        rig->sceneObject().AddComponent<CameraRigFollow>().target = &craft.transform();

        SceneObject& directorObject = s.CreateObject("VRManager");
        director = &directorObject.AddComponent<VRManager>();
        director->player = player;
        for (int i = 0; i < desc.environments; ++i)
            environments.push_back(&s.CreateObject("Space" + std::to_string(i)));
        director->spaceScene = environments;
        for (int i = 0; i < desc.planets; ++i) {
            SceneObject& p = s.CreateObject("Planet" + std::to_string(i));
            p.SetTag("Planet");
            Planet& body = p.AddComponent<Planet>();
            // Types repeat after ten planets: the eleventh, i = 10, has the type of the first.
            // This keeps the cast within the ten values used for the narrations.
            body.planetType = Enums::Planet(i % 10);
            body.planet = &s.CreateObject("Body", &p.transform());
            body.mainCamera = &camera;
            // In a line along z, 100 apart: 200, 300, then 400 for a third.
            p.transform().SetPosition(Vec3(0.0f, 0.0f, 200.0f + 100.0f * float(i)));
            planets.push_back(&p.transform());
        }
        director->planet = planets;
        sun = &s.CreateObject("Sun");
        director->sun = sun;
        for (int i = 0; i < desc.enemies; ++i) {
            SceneObject& e = s.CreateObject("Enemy" + std::to_string(i));
            e.SetTag("Enemy");
            e.AddComponent<SphereCollider>(3.0f, true);
            Enemy& enemy = e.AddComponent<Enemy>();
            enemy.player = player;
            enemy.explosion = enemyExplosion;
            enemies.push_back(&enemy);
            // The director takes the scene objects while the harness keeps the components; both
            // lists are filled in the same pass, so equal indexes mean the same fighter.
            director->enemies.push_back(&e);
        }
        for (int i = 0; i < desc.enemyBolts; ++i) {
            SceneObject& b = s.CreateObject("EnemyLaser" + std::to_string(i));
            b.SetTag("EnemyAttack");
            b.AddComponent<SphereCollider>(0.5f, true);
            b.AddComponent<TrailRenderer>();
            b.AddComponent<AudioSource>().SetClip(zap);
            enemyBolts.push_back(&b.AddComponent<EnemyLaser>());
        }
        director->enemyLaser = enemyBolts;

        SceneObject& fieldObject = s.CreateObject("AsteroidManager");
        field = &fieldObject.AddComponent<AsteroidManager>();
        field->player = player;
        for (int i = 0; i < desc.asteroids; ++i) {
            SceneObject& a = s.CreateObject("Asteroid" + std::to_string(i));
            a.SetTag("Asteroid");
            a.AddComponent<SphereCollider>(0.5f, true);
            Asteroid& rock = a.AddComponent<Asteroid>();
            rock.explosion = rockExplosion;
            asteroids.push_back(&rock);
            field->asteroids.push_back(&a.transform());
        }

        // Comes after the craft, pointer and director, since the HUD is given the head and the
        // pointer. The links back to the HUD can only be set once it returns, which is why they
        // follow here and not in the loops above.
        BuildHud(s);
        // Wired as the play scene's builder wires them.
        player->hud = hud;
        player->director = director;
        // The comma makes both assignments one loop body; splitting them into two statements needs
        // braces.
        for (Enemy* e : enemies) e->hud = hud, e->director = director;
        for (Asteroid* a : asteroids) a->field = field;
    }

    void BuildHud(Scene& s) {
        UiBuilder ui(s);
        Transform& root = ui.MakeCanvas("HUD", CanvasRenderMode::ScreenOverlay).transform();
        // Each label fills the whole canvas, so they lie on top of one another. That is enough for
        // tests of text and visibility, but not of layout.
        auto text = [&](const char* name) { return &ui.MakeText(name, root, UiRect::Fill(), "", 20); };
        auto image = [&](const char* name) { return &ui.MakeImage(name, root, UiRect::Fill(), Vec4(1.0f)); };
        SceneObject& hudObject = s.CreateObject("InGameHUD");
        hud = &hudObject.AddComponent<InGameHUD>();
        hud->vrCamera = head;
        hud->gazeReticlePointer = pointer;
        hud->txtScoreTitle = text("txtScoreTitle");
        hud->txtScore = text("txtScore");
        hud->txtHealth = text("txtHealth");
        hud->txtMessage = text("txtMessage");
        // A sibling of the health label, not its parent, so switching the box off leaves the label
        // active.
        healthBox =
            &ui.MakeRect("imgHealthBackground", root, UiRect::Centered({0, 0}, {10, 10})).sceneObject();
        hud->imgHealthBackground = healthBox;
        hud->imgPain = image("imgPain");
        hud->damageArrowTransform = &image("DamageArrow")->transform();
        hud->imgDead = image("imgDead");
        // Starts black and fully opaque, unlike the white images above.
        hud->imgFade = &ui.MakeImage("imgFade", root, UiRect::Fill(), Vec4(0, 0, 0, 1));
        Transform& world = ui.MakeCanvas("GameOverCanvas", CanvasRenderMode::WorldSpace).transform();
        panel =
            &ui.MakePanel("pnlGameOver", world, UiRect::Centered({0, 0}, {400, 300}), Vec4(0, 0, 0, 0.7f));
        // The click handlers capture the harness and read `director` when pressed, so they act on
        // the director of the latest arena. The two buttons are 60 high and centred 40 either side
        // of the middle, which leaves a gap of 20 between them.
        Button& restart =
            ui.MakeButton("RestartGame", panel->transform(), UiRect::Centered({0, 40}, {200, 60}), "RESTART",
                          24, [this] { director->RestartGame(); });
        Button& back = ui.MakeButton("MainMenu", panel->transform(), UiRect::Centered({0, -40}, {200, 60}),
                                     "BACK", 24, [this] { director->MainMenu(); });
        // Relies on the button's label being its first child; another child placed before it would
        // make restartLabel the wrong object.
        restartLabel = &restart.transform().GetChild(0).sceneObject();
        backLabel = &back.transform().GetChild(0).sceneObject();
        hud->pnlGameOver = panel;
    }
};

}  // namespace sg::test
