/*
 * Checks how the director runs a game: dressing the scene, bringing fighters in, sounding the
 * alarm, handing out enemy bolts and leaving for another scene. Each test sets the global options,
 * calls Start and steps frames, since the director acts in its frame update. Fighters first appear
 * after a random delay and then return at enemy steps half a second apart, so the tests wait for
 * them and check ranges instead of exact moments. The calls to EnemyLaserActivate and RestartGame
 * are made directly.
 */
#include "combat/CombatFixture.h"
#include "platform/xr/XR.h"

using namespace sg;

namespace {

int ActiveCount(const std::vector<SceneObject*>& objects) {
    int n = 0;
    for (SceneObject* o : objects) n += o->activeSelf() ? 1 : 0;
    return n;
}

TEST(VRManager, DressesTheSceneForTheExperience) {
    {
        test::CombatHarness h;
        h.Start();
        h.Step();
        // In combat one backdrop is on, whichever it is; the solar system below must have the
        // first one.
        EXPECT_EQ(ActiveCount(h.environments), 1);
        EXPECT_FALSE(h.sun->activeSelf());
        for (Transform* p : h.planets) EXPECT_FALSE(p->sceneObject().activeSelf());
        EXPECT_TRUE(GameGlobal::gameState == Enums::GameState::play);
    }
    {
        test::CombatHarness h;
        GameGlobal::sceneType = Enums::SceneType::solarSysytem;
        h.Start();
        h.Step(400);  // longer than any start delay
        EXPECT_TRUE(h.environments[0]->activeSelf());
        EXPECT_EQ(ActiveCount(h.environments), 1);
        EXPECT_TRUE(h.sun->activeSelf());
        for (Transform* p : h.planets) EXPECT_TRUE(p->sceneObject().activeSelf());
        for (Enemy* e : h.enemies) EXPECT_FALSE(e->GetIsActive());
        EXPECT_EQ(h.Heard(h.alarm), 0);
    }
}

TEST(VRManager, XrFollowsTheDisplayMode) {
    for (Enums::GameMode mode : {Enums::GameMode::vr, Enums::GameMode::normal}) {
        test::CombatHarness h;
        XR::Get().LoadDevice("cardboard");
        // XR is first put in the opposite state, so the check passes only if starting the game
        // really switches it.
        XR::Get().SetEnabled(mode != Enums::GameMode::vr);
        GameGlobal::gameMode = mode;
        h.Start();
        h.Step();
        EXPECT_EQ(XR::Get().enabled(), mode == Enums::GameMode::vr) << Enums::Name(mode);
    }
}

TEST(VRManager, FightersComeIntoPlayAfterTheStartDelayAroundTheCraft) {
    test::CombatHarness h;
    h.Start();
    ASSERT_TRUE(h.StepUntilFightersFly());
    const float t = Time::time();
    EXPECT_GE(t, 1.0f);
    EXPECT_LE(t, 5.0f + 0.5f + 0.05f);  // the delay, then the first enemy step after it
    for (Enemy* e : h.enemies) {
        EXPECT_TRUE(e->GetIsActive());
        const float d = glm::distance(e->GetPosition(), h.player->GetPosition());
        EXPECT_GE(d, 700.0f - 0.01f);
        EXPECT_LE(d, 1000.0f + 0.01f);
    }
}

// A destroyed fighter is parked far off at z = −9999 and comes back at the next enemy step, 700 to
// 1000 from the craft, with a speed from the range of the difficulty. Several rounds sample that
// range.
TEST(VRManager, ADestroyedFighterReturnsWithinHalfASecondWithASpeedOfTheDifficulty) {
    struct Case {
        Enums::GameDifficulty difficulty;
        float lo, hi;
    };
    for (Case c : {Case{Enums::GameDifficulty::easy, 15, 20}, Case{Enums::GameDifficulty::medium, 20, 30},
                   Case{Enums::GameDifficulty::hard, 30, 50}}) {
        test::CombatHarness h;
        GameGlobal::gameDifficulty = c.difficulty;
        h.Start();
        ASSERT_TRUE(h.StepUntilFightersFly());
        for (int round = 0; round < 5; ++round) {
            // Damage is repeated until the fighter goes down, so the test doesn't depend on how
            // many hits it takes.
            Enemy& e = *h.enemies[0];
            while (e.GetIsActive()) e.Damage();
            EXPECT_EQ(e.transform().position(), Vec3(0.0f, 0.0f, -9999.0f));
            int frames = 0;
            while (!e.GetIsActive() && frames < 100) h.Step(), ++frames;
            // This allows the half second plus one frame: 26 frames, or 0.52 s, pass and 27 don't.
            // A fighter that never returns stops the loop at 100 frames and fails here.
            EXPECT_LE(frames * 0.02f, 0.5f + 0.021f) << Enums::Name(c.difficulty);
            const float d = glm::distance(e.GetPosition(), h.player->GetPosition());
            EXPECT_GE(d, 700.0f - 0.01f);
            EXPECT_LE(d, 1000.0f + 0.01f);
            EXPECT_GE(e.speed, c.lo);
            EXPECT_LE(e.speed, c.hi);
        }
    }
}

TEST(VRManager, TheEnemyStepWaitsUntilTimeIsPastItsMomentNotAtIt) {
    test::HarnessDesc d;
    d.dt = 0.25;  // exact in binary: one step lands exactly on the next moment
    test::CombatHarness h(d);
    h.Start();
    ASSERT_TRUE(h.StepUntilFightersFly(40));  // this frame ran an enemy step; the next is 0.5 s on
    Enemy& e = *h.enemies[0];
    while (e.GetIsActive()) e.Damage();
    // Two steps of 0.25 s land exactly on the moment, where nothing may happen yet; the third step
    // goes past it.
    h.Step(2);
    EXPECT_FALSE(e.GetIsActive()) << "at exactly the moment";
    h.Step();
    EXPECT_TRUE(e.GetIsActive());
}

TEST(VRManager, AlarmSoundsOnlyForAFighterStrictlyInside500) {
    struct Case {
        float distance;
        bool alarm;
    };
    for (Case c : {Case{500.0f, false}, Case{499.9f, true}}) {
        test::CombatHarness h;
        test::ArenaDesc d;
        d.enemies = 1;
        h.Start(d);
        ASSERT_TRUE(h.StepUntilFightersFly());
        Enemy& e = *h.enemies[0];
        // The craft is stopped and the fighter gets speed 0, so the distance stays at the value of
        // the case.
        h.player->SetIsAutoWalk(false);
        h.Step();
        const int before = h.Heard(h.alarm);
        e.Activate(h.player->GetPosition() + Vec3(c.distance, 0.0f, 0.0f), 0.0f);  // holds still
        // 30 frames are 0.6 s, longer than the half second between enemy steps, so at least one of
        // them falls in this time.
        h.Step(30);
        EXPECT_EQ(h.Heard(h.alarm) > before, c.alarm) << c.distance;
    }
}

TEST(VRManager, EnemyBoltsAreHandedOutInTurn) {
    test::CombatHarness h;
    h.Start();  // three bolts
    h.Step();
    // Each shot carries its number as its x position, which shows who got which bolt: shots 0 to 2
    // fill the pool and shot 3 goes back to bolt 0.
    for (int shot = 0; shot < 4; ++shot)
        h.director->EnemyLaserActivate(Vec3(float(shot), 0.0f, 0.0f), MathUtil::Identity());
    EXPECT_EQ(h.enemyBolts[0]->transform().position().x, 3.0f);  // the fourth shot re-used the first
    EXPECT_EQ(h.enemyBolts[1]->transform().position().x, 1.0f);
    EXPECT_EQ(h.enemyBolts[2]->transform().position().x, 2.0f);
}

// With nothing in the pools both calls must return without picking a bolt. The craft's shot is
// still heard, and the game still gets into play.
TEST(VRManager, EmptyPoolsAndBackdropsAreHarmless) {
    test::CombatHarness h;
    test::ArenaDesc d;
    d.enemyBolts = 0;
    d.playerBolts = 0;
    d.environments = 0;
    h.Start(d);
    h.Step();
    h.director->EnemyLaserActivate(Vec3(0.0f), MathUtil::Identity());
    h.player->Shoot(Vec3(0.0f));
    EXPECT_EQ(h.Heard(h.fire), 1);
    EXPECT_TRUE(GameGlobal::gameState == Enums::GameState::play);
}

TEST(VRManager, DisableAllEnemyLeavesThemOffAndTheAlarmAlone) {
    test::CombatHarness h;
    h.Start();
    ASSERT_TRUE(h.StepUntilFightersFly());
    h.player->OnTriggerContact(*h.enemies[0]->GetComponent<Collider>());  // game over
    const int alarms = h.Heard(h.alarm);
    auto* v = AudioSystem::Get().virtualBackend();
    const size_t events = v->events().size();
    // 100 frames are 2 s, time for several enemy steps, and none of them may bring a fighter back.
    h.Step(100);
    for (Enemy* e : h.enemies) EXPECT_FALSE(e->sceneObject().activeSelf());
    EXPECT_EQ(h.Heard(h.alarm), alarms);
    // Only events recorded after the game ended are looked at, and none may be a stop on the slot
    // of the alarm's source.
    for (size_t i = events; i < v->events().size(); ++i)
        EXPECT_FALSE(v->events()[i].kind == VirtualAudioBackend::Event::Kind::Stop &&
                     v->events()[i].slot == AudioManager::Instance().enemyAlarmSource->handle().index);
}

TEST(VRManager, RestartGoesThroughTheLoadingSceneOfTheModeAndBackKeyToTheChooser) {
    struct Case {
        Enums::GameMode mode;
        bool restart;
        Enums::GameState state;
        const char* loading;
        const char* next;
    };
    // A restart picks the loading scene by display mode. The back key goes through the plain one
    // even in VR, and works during play as well as after the game is over.
    const Case cases[] = {
        {Enums::GameMode::vr, true, Enums::GameState::gameOver, "LoadingSceneVR", "Playgame"},
        {Enums::GameMode::normal, true, Enums::GameState::gameOver, "LoadingScene", "Playgame"},
        {Enums::GameMode::vr, false, Enums::GameState::gameOver, "LoadingScene", "VRWarning"},
        {Enums::GameMode::vr, false, Enums::GameState::play, "LoadingScene", "VRWarning"},
    };
    for (const Case& c : cases) {
        test::CombatHarness h;
        GameGlobal::gameMode = c.mode;
        h.Start();
        h.Step();
        if (c.state == Enums::GameState::gameOver)
            h.player->OnTriggerContact(*h.enemies[0]->GetComponent<Collider>());
        // The count is taken just before the action, so exactly one click must come from the
        // restart or the key.
        const int clicks = h.Heard(h.click);
        if (c.restart)
            h.director->RestartGame();
        else
            h.input->once = [](Input& in) { in.KeyDown(Key::Escape); };
        // Two frames give the key time to be read and the scene change time to take effect.
        h.Step(2);
        EXPECT_EQ(h.world().scenes().activeSceneName(), c.loading) << Enums::Name(c.mode) << c.restart;
        EXPECT_EQ(GameGlobal::sceneName, c.next);
        EXPECT_TRUE(GameGlobal::gameState == Enums::GameState::start);
        EXPECT_EQ(h.Heard(h.click), clicks + 1);
    }
}

}  // namespace
