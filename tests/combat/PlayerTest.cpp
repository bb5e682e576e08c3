/*
 * Exercises the player's craft in a small built arena, through its own methods and whole frames of
 * the harness. Each test builds a fresh harness, sets the globals and the arena description it
 * needs before Start, steps frames, then acts and compares the craft, the shared GameGlobal state,
 * the HUD and the sounds heard. Contacts are delivered by calling OnTriggerContact directly, so
 * the number of hits is exact. Input is queued on the harness and takes effect in the next Step,
 * so a press or an axis shows only after a frame has run.
 */
#include "combat/CombatFixture.h"
#include "game/PlayerOptions.h"
#include "input/UIMobileJoystick.h"
#include "platform/ui/Text.h"

using namespace sg;

namespace {

// The enemy bolt's collider, as the player's contact handler receives it. The result is
// dereferenced unchecked, so i must be a valid pool index and that bolt must carry a Collider.
Collider& BoltCollider(test::CombatHarness& h, int i) {
    return *h.enemyBolts[size_t(i)]->GetComponent<Collider>();
}

TEST(Player, VolleysTakeThePoolInTurnFromTheMuzzlesAroundTheHead) {
    test::CombatHarness h;
    h.Start();  // two muzzles, three bolts
    h.Step();
    h.player->Shoot(Vec3(0.0f));
    EXPECT_TRUE(h.bolts[0]->isActive);
    EXPECT_TRUE(h.bolts[1]->isActive);
    EXPECT_FALSE(h.bolts[2]->isActive);

    // Bolt 0 is already active from the first volley, so its flag cannot show that it was taken
    // again. Moving the rig and turning the head between volleys makes its new place the proof:
    // the expected point comes to (11, −0.5, −1).
    h.rig->SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    h.head->SetLocalRotation(MathUtil::Euler(0.0f, 90.0f, 0.0f));  // facing +x: right is −z
    h.player->Shoot(Vec3(0.0f));
    EXPECT_TRUE(h.bolts[2]->isActive);
    // The second volley's second bolt is bolt 0 again, at the right-hand muzzle (1, −0.5, 1).
    const Vec3 muzzle =
        Vec3(10.0f, 0.0f, 0.0f) + Vec3(0, 0, -1) * 1.0f + Vec3(0, 1, 0) * -0.5f + Vec3(1, 0, 0) * 1.0f;
    EXPECT_NEAR(glm::distance(h.bolts[0]->transform().position(), muzzle), 0.0f, 1e-4f);
    EXPECT_LT(MathUtil::Angle(h.bolts[0]->transform().rotation(), h.head->rotation()), 0.01f);
    // Four bolts left in two volleys, and the sound counts volleys, not bolts.
    EXPECT_EQ(h.Heard(h.fire), 2);
}

TEST(Player, NoVolleyWithoutShootingAndASoundWithoutMuzzles) {
    struct Case {
        bool shooting;
        bool muzzles;
        int fireSounds;
    };
    for (Case c : {Case{false, true, 0}, Case{true, false, 1}}) {
        test::CombatHarness h;
        test::ArenaDesc d;
        // Cleared before Start, which builds the arena from this description. Shooting without
        // muzzles then still sounds once but activates no bolt.
        if (!c.muzzles) d.laserPoints.clear();
        h.Start(d);
        h.Step();
        h.player->SetIsShooting(c.shooting);
        h.player->Shoot(Vec3(0.0f));
        EXPECT_EQ(h.Heard(h.fire), c.fireSounds) << c.shooting << c.muzzles;
        for (PlayerLaser* b : h.bolts) EXPECT_FALSE(b->isActive);
    }
}

// Health starts at 100 and each difficulty takes a fixed share per hit: 20 on easy, 25 on medium,
// 50 on hard. On easy four hits leave 100 − 4 × 20 = 20, and the fifth ends the game.
TEST(Player, EnemyBoltsCostHealthByDifficultyUntilTheGameEnds) {
    struct Case {
        Enums::GameDifficulty difficulty;
        int fatalHit;
        int healthBeforeIt;
    };
    for (Case c : {Case{Enums::GameDifficulty::easy, 5, 20}, Case{Enums::GameDifficulty::medium, 4, 25},
                   Case{Enums::GameDifficulty::hard, 2, 50}}) {
        test::CombatHarness h;
        GameGlobal::gameDifficulty = c.difficulty;
        h.Start();
        h.Step();
        for (int hit = 1; hit <= c.fatalHit; ++hit) {
            // Hits 1 to 5 use bolts 1, 2, 0, 1, 2. A hit disables the bolt's collider, so each
            // bolt is activated anew before its contact, also when it comes round again.
            Collider& bolt = BoltCollider(h, hit % 3);
            h.enemyBolts[size_t(hit % 3)]->Activate(Vec3(0.0f), MathUtil::Identity());
            h.player->OnTriggerContact(bolt);
            EXPECT_FALSE(bolt.enabled()) << "a bolt hits once";
            EXPECT_EQ(h.hud->painAlpha(), 255.0f);
            if (hit == c.fatalHit - 1) {
                EXPECT_EQ(GameGlobal::health, c.healthBeforeIt) << Enums::Name(c.difficulty);
            }
            if (hit < c.fatalHit) {
                EXPECT_TRUE(GameGlobal::gameState == Enums::GameState::play);
            }
            h.Step();
        }
        EXPECT_TRUE(GameGlobal::gameState == Enums::GameState::gameOver) << Enums::Name(c.difficulty);
        EXPECT_EQ(GameGlobal::health, 0);
        EXPECT_EQ(h.hud->txtHealth->text(), "0");
        // The fatal hit sounds on the armour like the others, while the death sound plays once.
        EXPECT_EQ(h.Heard(h.armorHit), c.fatalHit);
        EXPECT_EQ(h.Heard(h.dead), 1);
        EXPECT_TRUE(h.panel->activeSelf());
        EXPECT_TRUE(h.craftExplosion->isActive);
    }
}

// An asteroid ends the game in space combat but not in the solar system, an enemy ends it in both,
// and an untagged object does nothing.
TEST(Player, ContactsByTagAndExperience) {
    struct Case {
        Enums::SceneType scene;
        const char* tag;
        bool gameOver;
    };
    const Case cases[] = {
        {Enums::SceneType::solarSysytem, "Asteroid", false},
        {Enums::SceneType::spaceCombat, "Asteroid", true},
        {Enums::SceneType::solarSysytem, "Enemy", true},
        {Enums::SceneType::spaceCombat, "Enemy", true},
        {Enums::SceneType::spaceCombat, "Untagged", false},
    };
    for (const Case& c : cases) {
        test::CombatHarness h;
        GameGlobal::sceneType = c.scene;
        test::ArenaDesc d;
        d.asteroids = 1;
        h.Start(d);
        h.Step();
        SceneObject& other =
            std::string(c.tag) == "Enemy" ? h.enemies[0]->sceneObject() : h.asteroids[0]->sceneObject();
        // The "Untagged" row borrows the asteroid's object, so only the tag tells it from the
        // fatal asteroid row of the same scene.
        other.SetTag(c.tag);
        const Vec3 before = other.transform().position();
        h.player->OnTriggerContact(*other.GetComponent<Collider>());
        const bool over = GameGlobal::gameState == Enums::GameState::gameOver;
        EXPECT_EQ(over, c.gameOver) << Enums::Name(c.scene) << " " << c.tag;
        // A fatal contact takes all the health at once, unlike a bolt, which takes its share by
        // difficulty.
        EXPECT_EQ(GameGlobal::health, over ? 0 : 100);
        // Here the rock is moved away instead, to at least 800 units from the craft; the 0.01
        // allows for float rounding.
        if (c.scene == Enums::SceneType::solarSysytem && std::string(c.tag) == "Asteroid") {
            const float away = glm::length(other.transform().position() - h.player->GetPosition());
            EXPECT_GE(away, 800.0f - 0.01f);
            EXPECT_NE(other.transform().position(), before);
        }
    }
}

TEST(Player, GameOverFreezesTheRecordedPositionAndTheSoundsPlace) {
    test::CombatHarness h;
    h.Start();
    h.Step(10);
    h.player->OnTriggerContact(*h.enemies[0]->GetComponent<Collider>());
    const Vec3 died = h.player->GetPosition();
    // Moves the transform behind the player's back. If GetPosition still followed it after the
    // game's end, it would answer 50 units off along x.
    h.player->transform().SetPosition(died + Vec3(50.0f, 0.0f, 0.0f));
    h.Step(5);
    EXPECT_EQ(h.player->GetPosition(), died);
    EXPECT_EQ(AudioManager::Instance().transform().position(), died);
    for (Enemy* e : h.enemies) EXPECT_FALSE(e->sceneObject().activeSelf());
}

TEST(Player, FlightInVrModeByController) {
    struct Case {
        Enums::GameController controller;
        bool autoWalk;
        float vertical, horizontal;
        Vec3 perFrame;  // with the head turned to face +x
        bool holdStill = false, fire1Held = false;
    };
    // Cruise is 15 units a second over a 0.02 s frame, so 0.3 a frame. A full gamepad axis gives
    // 1.5, five times that.
    const Vec3 cruise(15.0f * 0.02f, 0, 0);
    const Case cases[] = {
        {Enums::GameController::automatic, true, 0, 0, cruise},
        {Enums::GameController::automatic, false, 0, 0, Vec3(0.0f)},
        {Enums::GameController::gamepad, true, 1, 0, Vec3(1.5f, 0, 0)},
        {Enums::GameController::gamepad, false, 1, 1, Vec3(0, 0, -1.5f)},  // only sideways: right is −z
        {Enums::GameController::manual, true, 1, 1, Vec3(0.0f)},
        // Hold still: the automatic controller flies only while the trigger is held, and still
        // stops where the gaze stopped it; the magnet's flight is its own.
        {Enums::GameController::automatic, true, 0, 0, Vec3(0.0f), true, false},
        {Enums::GameController::automatic, true, 0, 0, cruise, true, true},
        {Enums::GameController::automatic, false, 0, 0, Vec3(0.0f), true, true},
        {Enums::GameController::magnetSensor, true, 0, 0, cruise, true, false},
    };
    for (const Case& c : cases) {
        test::CombatHarness h;
        GameGlobal::gameController = c.controller;
        // Written as 0 as well as 1, so no row depends on what the option held before.
        PlayerOptions::Set(PlayerOptions::Option::holdStill, c.holdStill ? 1 : 0);
        h.Start();
        h.input->each = [c](Input& in) {
            in.SetAxis("Vertical", c.vertical);
            in.SetAxis("Horizontal", c.horizontal);
        };
        // The button goes down in the first frame and is never released, so it still counts as
        // held in the measured one.
        if (c.fire1Held) h.input->once = [](Input& in) { in.ButtonDown("Fire1"); };
        h.head->SetLocalRotation(MathUtil::Euler(0.0f, 90.0f, 0.0f));
        h.Step(2);  // the axes settle
        // Set after the settling frames, and the start position is read after them too, so only
        // one frame's movement under this flag is measured.
        h.player->SetIsAutoWalk(c.autoWalk);
        const Vec3 before = h.player->transform().position();
        h.Step();
        const Vec3 moved = h.player->transform().position() - before;
        EXPECT_NEAR(glm::distance(moved, c.perFrame), 0.0f, 1e-3f)
            << Enums::Name(c.controller) << " " << c.autoWalk << " hold still " << c.holdStill << c.fire1Held;
        // The craft heads where the head looks, whatever the controller.
        EXPECT_LT(MathUtil::Angle(h.player->transform().rotation(), h.head->rotation()), 0.01f);
    }
}

TEST(Player, JoystickSteersInNormalModeInTheCamerasFrame) {
    struct Case {
        Vec2 stick;
        bool autoWalk;
        Vec3 perFrame;  // head facing +x: forward +x, right −z
    };
    // A centred stick gives no movement even with the flight on, so there is no cruise here. With
    // the flight off the stick's forward part is dropped and its sideways part still counts.
    const Case cases[] = {
        {Vec2(0.0f), true, Vec3(0.0f)},
        {Vec2(0.0f, 1.0f), true, Vec3(1.5f, 0, 0)},
        {Vec2(1.0f, 1.0f), false, Vec3(0, 0, -1.5f)},
    };
    for (const Case& c : cases) {
        test::CombatHarness h;
        GameGlobal::gameMode = Enums::GameMode::normal;
        GameGlobal::gameController = Enums::GameController::manual;
        h.Start();
        UIMobileJoystick& stick = h.world().CreateObject("Joystick").AddComponent<UIMobileJoystick>();
        h.player->uiMobileJoystick = &stick;
        h.head->SetLocalRotation(MathUtil::Euler(0.0f, 90.0f, 0.0f));
        h.Step();
        const Quat heading = h.player->transform().rotation();
        stick.moveDirection = c.stick;
        h.player->SetIsAutoWalk(c.autoWalk);
        const Vec3 before = h.player->transform().position();
        h.Step();
        EXPECT_NEAR(glm::distance(h.player->transform().position() - before, c.perFrame), 0.0f, 1e-3f);
        EXPECT_EQ(h.player->transform().rotation(), heading) << "normal mode leaves the heading alone";
    }
}

}  // namespace

namespace {

// Frames until the craft's flight flag changes, at most `limit`; -1 if it never does.
int FramesUntilFlightFlips(test::CombatHarness& h, int limit) {
    // Compares with the flag at entry, so the same helper serves for stopping and for resuming.
    // The count starts at 1 for the first frame stepped, which lets callers test for a result
    // above 0 and fail on −1.
    const bool was = h.player->GetIsAutoWalk();
    for (int i = 1; i <= limit; ++i) {
        h.Step();
        if (h.player->GetIsAutoWalk() != was) return i;
    }
    return -1;
}

TEST(Player, MagnetClickStopsAndResumesTheAutomaticFlight) {
    test::CombatHarness h;
    h.Start();
    h.Step(100);  // the detector learns the quiet field
    ASSERT_TRUE(h.player->GetIsAutoWalk());
    h.input->once = [](Input& in) { in.KeyDown(Key::M); };
    EXPECT_GT(FramesUntilFlightFlips(h, 60), 0);
    EXPECT_FALSE(h.player->GetIsAutoWalk());
    const Vec3 at = h.player->transform().position();
    // At the automatic cruise of 0.3 a frame, 100 frames would carry the craft 30 units, so an
    // equal position shows it has really stopped.
    h.Step(100);
    EXPECT_EQ(h.player->transform().position(), at) << "stopped";
    h.input->once = [](Input& in) { in.KeyUp(Key::M); };
    // The release needs a frame of its own: assigning the next press to `once` straight away would
    // replace it before it was applied, and the key would never have come up.
    h.Step();
    h.input->once = [](Input& in) { in.KeyDown(Key::M); };
    EXPECT_GT(FramesUntilFlightFlips(h, 60), 0);
    EXPECT_TRUE(h.player->GetIsAutoWalk());
}

}  // namespace
