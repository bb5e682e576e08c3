/*
 * Tests the gaze pointer that turns looking at things into flying, shooting, button presses and
 * narration. Most tests call its enter, hover and exit handlers by hand, stepping a frame between
 * hovers, and judge the result by the craft's flags and by how often a sound was heard. The last
 * two let the real gaze module cast from a head that the test turns. The controller and scene type
 * are globals, set before the arena starts and shared with the pointer.
 */
#include "combat/CombatFixture.h"
#include "platform/render/Material.h"

using namespace sg;

namespace {

// The gaze resting on one object: enter once, then a hover after every frame, as the gaze
// module reports it. Counts the volleys the craft fires.
class Gaze : public ::testing::Test {
protected:
    void Start(Enums::GameController controller, Enums::SceneType scene = Enums::SceneType::spaceCombat) {
        GameGlobal::gameController = controller;
        GameGlobal::sceneType = scene;
        test::ArenaDesc d;
        d.asteroids = 1;
        d.enemies = 1;
        h.Start(d);
        h.Step();
        // Flight is switched off here so that a test can see the pointer switch it on.
        h.player->SetIsAutoWalk(false);
        rock = h.asteroids[0];
        rock->rotationSpeed = 0.0f;  // holds still
        rock->transform().SetPosition(h.player->GetPosition() + Vec3(0.0f, 0.0f, 300.0f));
    }
    void Enter(SceneObject& o) { h.pointer->OnPointerEnter(test::CombatHarness::HitOn(o), true); }
    // Frames with a hover after each; returns the frames (1-based) after which a volley came.
    std::vector<int> Hover(SceneObject& o, int frames) {
        std::vector<int> at;
        for (int i = 1; i <= frames; ++i) {
            h.Step();
            // Counted after the step, so a volley is credited to a frame only if the hover call
            // itself fired it.
            const int before = Volleys();
            h.pointer->OnPointerHover(test::CombatHarness::HitOn(o), true);
            if (Volleys() > before) at.push_back(i);
        }
        return at;
    }
    int Volleys() const { return h.Heard(h.fire); }

    test::CombatHarness h;
    Asteroid* rock = nullptr;
};

TEST_F(Gaze, DwellFiresAfterTheWaitInRealTimeAndRepeatsWhileTheGazeStays) {
    Start(Enums::GameController::automatic);
    Time::SetTimeScale(0.5f);  // game time runs at half speed; the dwell does not
    Enter(rock->sceneObject());
    EXPECT_TRUE(h.player->GetIsAutoWalk());
    EXPECT_TRUE(h.player->GetIsShooting());
    // Three dwells end by frame 153 at the latest and a fourth can't end before frame 200, so 160
    // frames give exactly three shots.
    const std::vector<int> at = Hover(rock->sceneObject(), 160);
    // Restored before the first fatal check, which would otherwise leave the test with time still
    // slowed.
    Time::SetTimeScale(1.0f);
    ASSERT_EQ(at.size(), 3u);
    // 1 s of real time is 50 frames of 0.02 s; the test is "later than", so it may take one more.
    for (size_t i = 0; i < at.size(); ++i) {
        // The windows are frames 50 to 51, 101 to 102 and 152 to 153: the first shot may come on
        // the exact second, the later ones 51 frames apart.
        EXPECT_GE(at[i], 50 * int(i + 1) + int(i)) << i;
        EXPECT_LE(at[i], 51 * int(i + 1)) << i;
    }
    EXPECT_EQ(h.Heard(h.impact), 3) << "each shot hits the rock at once";
}

TEST_F(Gaze, DwellFillsTheRingWhileAiming) {
    Start(Enums::GameController::automatic);
    Enter(rock->sceneObject());
    Hover(rock->sceneObject(), 25);
    // 25 frames of 0.02 s are half of the one-second dwell. The slack covers one frame, worth
    // 0.02; the material gets more, as it may be written a frame behind the pointer.
    EXPECT_NEAR(h.pointer->DwellFraction(), 0.5f, 0.03f);
    EXPECT_NEAR(h.pointer->MaterialComp->GetFloat("_DwellFraction"), 0.5f, 0.05f);
    h.pointer->OnPointerExit(&rock->sceneObject());
    EXPECT_EQ(h.pointer->DwellFraction(), 0.0f);
}

TEST_F(Gaze, HeldShootZoneFiresAtOnceThenEveryFifthOfASecond) {
    Start(Enums::GameController::manual);
    h.pointer->isShootButton = true;
    Enter(rock->sceneObject());
    const std::vector<int> at = Hover(rock->sceneObject(), 60);
    // Fatal, because the lines below index the list. Even at 11 frames apart, 60 frames hold six
    // shots.
    ASSERT_GE(at.size(), 5u);
    EXPECT_EQ(at[0], 1);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 10) << i;  // 0.2 s
        EXPECT_LE(at[i] - at[i - 1], 11) << i;
    }
    h.pointer->isShootButton = false;
    // The gaze is still on the rock, so the silence comes from the released button alone.
    EXPECT_TRUE(Hover(rock->sceneObject(), 20).empty());
}

TEST_F(Gaze, GamepadFiresOnlyOnAPressAtMostOncePerFifthOfASecond) {
    Start(Enums::GameController::gamepad);
    Enter(rock->sceneObject());
    // Presses, holds for four frames, releases, then waits. The number passed is how many frames
    // follow the release, which sets the gap to the next press; the frames returned are counted
    // from the press.
    auto press = [&](int frameOfPress) {
        h.input->once = [](Input& in) { in.ButtonDown("Fire1"); };
        std::vector<int> at = Hover(rock->sceneObject(), 4);  // held: only the first frame is a press
        h.input->once = [](Input& in) { in.ButtonUp("Fire1"); };
        Hover(rock->sceneObject(), frameOfPress);
        return at;
    };
    EXPECT_EQ(press(2), std::vector<int>{1});
    // The last shot was on frame 1 of the first press: three held frames, two released and one
    // more make six, or 0.12 s. Holding on to the fourth frame reaches 0.18 s, still under 0.2 s.
    EXPECT_TRUE(press(20).empty()) << "0.12 s after the last shot";
    EXPECT_EQ(press(1), std::vector<int>{1});
}

TEST_F(Gaze, TargetsAt1500OrFartherChangeNothing) {
    Start(Enums::GameController::manual);
    h.pointer->isShootButton = true;
    // Exactly on the limit, which already counts as too far. The shoot button is held, so a target
    // in range would have drawn fire.
    rock->transform().SetPosition(h.player->GetPosition() + Vec3(0.0f, 1500.0f, 0.0f));
    h.player->SetIsShooting(false);
    h.pointer->OnPointerEnter(test::CombatHarness::HitOn(rock->sceneObject()), true);
    h.pointer->OnPointerHover(test::CombatHarness::HitOn(rock->sceneObject()), true);
    EXPECT_FALSE(h.player->GetIsAutoWalk());
    EXPECT_FALSE(h.player->GetIsShooting());
    EXPECT_EQ(Volleys(), 0);
}

TEST_F(Gaze, AnythingElseLetsTheCraftFlyOnAndStopsShootingButForTheGamepad) {
    Start(Enums::GameController::automatic);
    SceneObject& plain = h.world().CreateObject("Plain");
    for (auto controller : {Enums::GameController::automatic, Enums::GameController::gamepad}) {
        GameGlobal::gameController = controller;
        for (bool enter : {true, false}) {
            // Both flags are set to the opposite of what the automatic controller should leave, so
            // a handler that does nothing fails.
            h.player->SetIsAutoWalk(false);
            h.player->SetIsShooting(true);
            if (enter)
                h.pointer->OnPointerEnter(test::CombatHarness::HitOn(plain), false);
            else
                h.pointer->OnPointerHover(test::CombatHarness::HitOn(plain), false);
            const bool gamepad = controller == Enums::GameController::gamepad;
            // With the gamepad, entering changes neither flag; hovering sets flight on.
            EXPECT_EQ(h.player->GetIsAutoWalk(), !(gamepad && enter)) << Enums::Name(controller) << enter;
            EXPECT_EQ(h.player->GetIsShooting(), gamepad) << Enums::Name(controller) << enter;
        }
        // After the gamepad round the shooting flag is still on, so this exit is what clears it.
        h.pointer->OnPointerExit(&plain);
        EXPECT_TRUE(h.player->GetIsAutoWalk());
        EXPECT_FALSE(h.player->GetIsShooting()) << "leaving clears shooting for every controller";
    }
}

TEST_F(Gaze, GameOverButtonIsPressedOnceAGazeAfterASecond) {
    Start(Enums::GameController::automatic);
    int presses = 0;
    // The gaze meets the label, while the button is a component of its parent; the press has to
    // find its way up.
    SceneObject& button = h.restartLabel->transform().parent()->sceneObject();
    button.GetComponent<Button>()->SetOnClick([&] { ++presses; });
    h.player->OnTriggerContact(*rock->GetComponent<Collider>());  // combat: game over
    ASSERT_TRUE(GameGlobal::gameState == Enums::GameState::gameOver);
    // Switched on first, so that the check after entering sees the gaze at the label stop the
    // craft.
    h.player->SetIsAutoWalk(true);
    Enter(*h.restartLabel);
    EXPECT_FALSE(h.player->GetIsAutoWalk());
    // 49 frames are 0.98 s, just short of the dwell.
    Hover(*h.restartLabel, 49);
    EXPECT_EQ(presses, 0);
    // Three more seconds of the same gaze add no second press, unlike the dwell on a rock, which
    // keeps firing.
    Hover(*h.restartLabel, 150);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(h.pointer->MaterialComp->GetColor("_Color"), Vec4(0, 1, 0, 1));
    h.pointer->OnPointerExit(h.restartLabel);
    EXPECT_EQ(h.pointer->MaterialComp->GetColor("_Color"), Vec4(1, 0, 0, 1));
    Enter(*h.restartLabel);
    // The exit armed the button again. 52 frames leave one to spare over the 51 that a "later than
    // one second" test can take.
    Hover(*h.restartLabel, 52);
    EXPECT_EQ(presses, 2);
}

TEST_F(Gaze, RestartButtonReloadsThroughTheLoadingScreen) {
    Start(Enums::GameController::automatic);
    h.player->OnTriggerContact(*rock->GetComponent<Collider>());
    Enter(*h.restartLabel);
    // Hovers until the press changes the game state; the limit of 60 frames keeps a press that
    // never comes from looping forever.
    for (int i = 0; i < 60 && GameGlobal::gameState == Enums::GameState::gameOver; ++i) {
        h.Step();
        h.pointer->OnPointerHover(test::CombatHarness::HitOn(*h.restartLabel), true);
    }
    // The press asks for the scene change; one more frame lets it happen before the active scene
    // is read.
    h.Step();
    EXPECT_EQ(h.world().scenes().activeSceneName(), "LoadingSceneVR");
    EXPECT_EQ(GameGlobal::sceneName, "Playgame");
}

TEST_F(Gaze, NearPlanetStopsTheCraftAndItsNarrationPlaysOncePerGaze) {
    Start(Enums::GameController::automatic, Enums::SceneType::solarSysytem);
    SceneObject& earth = h.planets[0]->sceneObject();  // 200 units ahead, narration "earth"
    const AudioClip& narration = h.narrations[0];
    Enter(earth);
    Hover(earth, 1);
    EXPECT_FALSE(h.player->GetIsAutoWalk());
    EXPECT_FALSE(h.player->GetIsShooting());
    // Three seconds cover more than one dwell, yet the narration must not start over.
    Hover(earth, 150);
    EXPECT_EQ(h.Heard(narration), 1);
    EXPECT_EQ(Volleys(), 0) << "the shot at a planet fires no bolt";
    h.pointer->OnPointerExit(&earth);
    Enter(earth);
    Hover(earth, 60);
    EXPECT_EQ(h.Heard(narration), 2) << "looking back starts it again";

    // Hit point 250 units away: nothing.
    SceneObject& far = h.planets[1]->sceneObject();
    h.player->SetIsAutoWalk(true);
    // The hit point is given explicitly, because the range is judged by where the gaze lands and
    // not by where the planet stands.
    const Vec3 at = h.player->GetPosition() + Vec3(0.0f, 0.0f, 250.0f);
    h.pointer->OnPointerEnter(test::CombatHarness::HitOn(far, at), true);
    for (int i = 0; i < 60; ++i)
        h.pointer->OnPointerHover(test::CombatHarness::HitOn(far, at), true), h.Step();
    EXPECT_EQ(h.Heard(h.narrations[1]), 0);
}

TEST_F(Gaze, NoNarrationInTheCombat) {
    Start(Enums::GameController::automatic);
    SceneObject& earth = h.planets[0]->sceneObject();
    // Called directly, past the dwell, so that the silence can't be put down to a wait that never
    // ended.
    h.pointer->TargetShoot(&earth, earth.transform(), earth.transform().position());
    EXPECT_EQ(h.Heard(h.narrations[0]), 0);
}

TEST_F(Gaze, ReticleRingFollowsTheTarget) {
    Start(Enums::GameController::automatic);
    GazeReticlePointer& p = *h.pointer;
    Transform& t = p.transform();
    struct Case {
        float ahead;
        bool interactive;
        float distance, inner, outer;
    };
    // The distance is held between 0.45 and 2000, so 0.1 and 5000 end at the limits while 5 is
    // kept. The ring's angles depend on the interactive flag alone.
    for (Case c : {Case{5.0f, true, 5.0f, 1.5f, 2.0f}, Case{0.1f, false, 0.45f, 0.0f, 0.5f},
                   Case{5000.0f, true, 2000.0f, 1.5f, 2.0f}}) {
        EXPECT_TRUE(p.SetPointerTarget(t.position() + t.forward() * c.ahead, c.interactive));
        EXPECT_NEAR(p.ReticleDistanceInMeters, c.distance, 1e-3f);
        EXPECT_EQ(p.ReticleInnerAngle, c.inner);
        EXPECT_EQ(p.ReticleOuterAngle, c.outer);
    }
    p.SetPointerTarget(t.position() + t.forward() * 5.0f, true);
    h.Step(100);  // the drawn ring grows to its target
    // The outer angle of 2 degrees is halved for the tangent: 2 tan 1° is about 0.0349, the
    // diameter at unit distance. The material gets it multiplied by the distance, about 0.175 at
    // 5.
    const float outer = 2.0f * std::tan(1.0f * MathUtil::kDeg2Rad);
    EXPECT_NEAR(p.ReticleOuterDiameter, outer, 1e-4f);
    EXPECT_NEAR(p.MaterialComp->GetFloat("_OuterDiameter"), outer * 5.0f, 1e-3f);
    EXPECT_NEAR(p.MaterialComp->GetFloat("_DistanceInMeters"), 5.0f, 1e-4f);
    p.OnPointerExit(nullptr);
    EXPECT_EQ(p.ReticleDistanceInMeters, p.maxReticleDistance);
    EXPECT_EQ(p.ReticleInnerAngle, 0.0f);
    EXPECT_EQ(p.ReticleOuterAngle, 0.5f);
    // Started at −1, a value the call should not give, so that both must have been written.
    float enter = -1, exit = -1;
    p.GetPointerRadius(enter, exit);
    EXPECT_EQ(enter, 0.0f);
    EXPECT_NEAR(exit, 2.0f * std::tan(1.5f * MathUtil::kDeg2Rad), 1e-6f);
}

}  // namespace

namespace {

// The real gaze module, casting from the head each frame: resting the gaze on a fighter destroys it.
TEST(GazeModule, RestingTheGazeOnAFighterScores) {
    test::CombatHarness h;
    test::ArenaDesc d;
    d.enemies = 1;
    h.Start(d);
    h.head->sceneObject().GetComponent<Camera>()->tracked = false;  // the test turns the head
    h.engine().gaze().raycastMask = kDefaultRaycastLayers;
    ASSERT_TRUE(h.StepUntilFightersFly());
    Enemy& e = *h.enemies[0];
    // The fighter moves, so the head is turned to it again before each step. The loop ends on the
    // first score or after 600 frames, 12 s.
    for (int i = 0; i < 600 && GameGlobal::score == 0; ++i) {
        const Vec3 to = e.transform().position() - h.head->position();
        h.head->SetRotation(MathUtil::LookRotation(to));
        h.Step();
    }
    EXPECT_EQ(GameGlobal::score, 10);
    // The number of shots a kill takes varies with the damage drawn, so just one is required.
    EXPECT_GE(h.Heard(h.fire), 1);
}

// With the magnet controller the live pointer acts first: a click while the gaze rests on a
// rock fires and leaves the flight alone; a click at empty space toggles the flight.
TEST(GazeModule, MagnetClickFiresAtATargetAndOtherwiseTogglesTheFlight) {
    test::CombatHarness h;
    GameGlobal::gameController = Enums::GameController::magnetSensor;
    test::ArenaDesc d;
    d.asteroids = 1;
    d.enemies = 0;
    h.Start(d);
    h.head->sceneObject().GetComponent<Camera>()->tracked = false;
    h.engine().gaze().raycastMask = kDefaultRaycastLayers;
    Asteroid& rock = *h.asteroids[0];
    rock.rotationSpeed = 0.0f;
    h.Step(100);  // the detector learns the quiet field
    // The rock keeps its place ahead of the flying craft while the magnet is pulled and let go.
    auto click = [&](const std::function<void()>& hold) {
        h.input->once = [](Input& in) { in.KeyDown(Key::M); };
        for (int i = 0; i < 120; ++i) {
            if (i == 60) h.input->once = [](Input& in) { in.KeyUp(Key::M); };
            hold();
            h.Step();
        }
    };
    auto face = [&](const Vec3& point) {
        h.head->SetRotation(MathUtil::LookRotation(point - h.head->position()));
    };

    auto aim = [&] {
        rock.transform().SetPosition(h.head->position() + Vec3(0.0f, 0.0f, 60.0f));
        face(rock.transform().position());
    };
    aim();
    // Lets the gaze settle on the rock before the magnet is pulled, so that the click finds a
    // target.
    h.Step(2);
    const int volleys = h.Heard(h.fire);
    click(aim);
    EXPECT_EQ(h.Heard(h.fire), volleys + 1);
    // Still flying: the click was used up by the shot and didn't reach the flight toggle.
    EXPECT_TRUE(h.player->GetIsAutoWalk());

    auto up = [&] { face(h.head->position() + Vec3(0.0f, 100.0f, 0.0f)); };  // nothing up there
    up();
    h.Step(2);
    // The same click with no target adds no volley and turns the flight off.
    click(up);
    EXPECT_EQ(h.Heard(h.fire), volleys + 1);
    EXPECT_FALSE(h.player->GetIsAutoWalk());
}

}  // namespace
