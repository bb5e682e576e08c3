/*
 * Exercises the pause threshold, the real-time gap measured while paused, the lifetime of
 * singleton components, and what a change of game state tells the log and the platform. Each test
 * builds its own Harness and works on that harness's world, loading scenes or stepping frames
 * before it looks at the result. The time scale, the GameGlobal fields and the advertising timer
 * are statics outside the world, so tests set them to known values before relying on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdvertisingManager.h"
#include "game/GameGlobal.h"
#include "game/MainManager.h"
#include "game/SingletonComponent.h"
#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

using namespace sg;

namespace {

// A manager without a creation step of its own: the base registers it or removes duplicates.
class FieldManager : public SingletonComponent<FieldManager> {};

// A manager with its own creation step, which replaces the base's.
class OwnCreateManager : public SingletonComponent<OwnCreateManager> {
public:
    bool created = false;
    void OnCreate() override { created = true; }
};

TEST(GameGlobal, PausedOnlyBelowATenthTimeScale) {
    test::Harness h;
    struct Case {
        float scale;
        bool paused;
    };
    // The limit is strict: a scale of exactly 0.1 still counts as running, while 0.0999 is paused.
    for (Case c : {Case{1.0f, false}, Case{0.1f, false}, Case{0.0999f, true}, Case{0.0f, true}}) {
        Time::SetTimeScale(c.scale);
        EXPECT_EQ(GameGlobal::IsGamePaused(), c.paused) << c.scale;
    }
}

TEST(MainManager, SmartRealTimeCapsTheRealGapWhilePaused) {
    test::Harness h;
    h.world().CreateObject("MainManager").AddComponent<MainManager>();
    h.Step(2);
    struct Case {
        float scale;
        double realGap;
        float expected;
    };
    // At scale 0.05 the game is paused, so the real gap is used unscaled but held to 0.1: 0.5
    // becomes 0.1 and 0.02 stays 0.02. Unpaused, the gap is scaled and has no such cap: 1.0 × 0.5
    // = 0.5 and 0.5 × 0.04 = 0.02.
    for (Case c :
         {Case{0.05f, 0.5, 0.1f}, Case{0.05f, 0.02, 0.02f}, Case{1.0f, 0.5, 0.5f}, Case{0.5f, 0.04, 0.02f}}) {
        Time::SetTimeScale(c.scale);
        h.StepWith(c.realGap);
        EXPECT_NEAR(MainManager::SmartRealTime(), c.expected, 1e-5f) << c.scale << " " << c.realGap;
    }
    Time::SetTimeScale(1.0f);
}

TEST(MainManager, SurvivesLoadsAndAdvancesTheAdTimer) {
    test::Harness h;
    h.world().scenes().Register(
        "A", {nullptr, [](Scene& s) { s.CreateObject("MainManager").AddComponent<MainManager>(); }});
    h.world().scenes().Register("B", {nullptr, [](Scene&) {}});
    h.world().scenes().LoadSceneNow("A");
    // Zeroed after the first load, so the value read at the end counts just what follows.
    AdvertisingManager::timeElapsedSinceLastAds = 0.0f;
    h.world().scenes().LoadSceneNow("B");
    // Scene B creates nothing, so the timer can reach 1.0 (50 frames of 0.02) only if the manager
    // made in scene A is still being updated.
    h.Step(50);
    EXPECT_NE(h.world().FindObjectOfType<MainManager>(), nullptr);
    EXPECT_NEAR(AdvertisingManager::timeElapsedSinceLastAds, 1.0f, 1e-4f);
}

TEST(SingletonComponent, CreatesOneObjectNamedAfterTheClassOnDemand) {
    test::Harness h;
    FieldManager& a = FieldManager::Instance();
    FieldManager& b = FieldManager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.sceneObject().name(), "FieldManager");
    int objects = 0;
    // The comparison adds 1 for a match and 0 otherwise, so a second object made by the repeated
    // Instance() call would show as 2.
    h.world().ForEachObject([&](SceneObject& o) { objects += o.name() == "FieldManager"; });
    EXPECT_EQ(objects, 1);
    EXPECT_FALSE(a.sceneObject().survivesSceneLoads());
    // Creation on demand has to run the overriding OnCreate too, and the second Instance() call
    // must find this object although the base's step was replaced.
    OwnCreateManager& own = OwnCreateManager::Instance();
    EXPECT_TRUE(own.created);
    EXPECT_EQ(&own, &OwnCreateManager::Instance());
}

TEST(SingletonComponent, ReloadedSceneGivesTheNewInstance) {
    test::Harness h;
    h.world().scenes().Register(
        "Playgame", {nullptr, [](Scene& s) { s.CreateObject("mgr").AddComponent<OwnCreateManager>(); }});
    h.world().scenes().LoadSceneNow("Playgame");
    OwnCreateManager* first = &OwnCreateManager::Instance();
    // A Ref turns false once its target is destroyed. The raw pointer can't show that and must not
    // be dereferenced after the reload.
    Ref<OwnCreateManager> firstRef(first);
    h.world().scenes().LoadSceneNow("Playgame");
    EXPECT_FALSE(firstRef);
    OwnCreateManager* second = &OwnCreateManager::Instance();
    EXPECT_TRUE(Ref<OwnCreateManager>(second));
    // The name shows that Instance() found the component the scene built; one created on demand
    // would carry the class name.
    EXPECT_EQ(second->sceneObject().name(), "mgr");
}

TEST(SingletonComponent, DuplicateRemovesOnlyItsOwnComponent) {
    test::Harness h;
    SceneObject& first = h.world().CreateObject("first");
    FieldManager& registered = first.AddComponent<FieldManager>();
    SceneObject& second = h.world().CreateObject("second");
    second.AddComponent<FieldManager>();
    // The duplicate is looked for after a full frame, by which time its removal must have taken
    // effect. The component added first stays the registered one.
    h.Step();
    EXPECT_EQ(second.GetComponent<FieldManager>(), nullptr);
    EXPECT_NE(h.world().Find("second"), nullptr) << "the object stays";
    EXPECT_EQ(&FieldManager::Instance(), &registered);
    h.world().RunAppQuit();
    EXPECT_TRUE(FieldManager::IsDestroyed());
}

TEST(GameGlobal, EachChangeOfGameStateIsOneRunLogLine) {
    test::Harness h;
    // Reset before the capture starts, so that the first assignment of play is a real change
    // whatever an earlier test left behind.
    GameGlobal::ResetToDefaults();
    test::LogCapture log;
    GameGlobal::gameState = Enums::GameState::play;
    GameGlobal::gameState = Enums::GameState::play;  // no change, no line
    GameGlobal::gameState = Enums::GameState::gameOver;
    GameGlobal::gameState = Enums::GameState::start;
    GameGlobal::ResetToDefaults();  // a fresh process is not a change of state
    // Four assignments, one of them a repeat, give three lines. This is an ASSERT because the
    // checks below index the first three lines.
    ASSERT_EQ(log.Count("state: "), 3);
    EXPECT_NE(log.lines()[0].find("] state: play"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("] state: gameOver"), std::string::npos) << log.lines()[1];
    EXPECT_NE(log.lines()[2].find("] state: start"), std::string::npos) << log.lines()[2];
    EXPECT_TRUE(GameGlobal::gameState == Enums::GameState::start);
}

// The platform keeps the screen awake while a game is played and asks before a back gesture
// leaves a battle that is still being fought.
TEST(GameGlobal, GameStateTellsThePlatformWhatIsAtStake) {
    test::Harness h;
    using S = Enums::GameState;
    using T = Enums::SceneType;
    using P = Application::PlayState;
    struct Case {
        T scene;
        S state;
        P play;
    };
    // Only play in spaceCombat is AtStake. The same state in the other scene is just Playing, as
    // are the finished states gameOver and missionCompleted, while start is Idle.
    for (Case c : {Case{T::spaceCombat, S::play, P::AtStake}, Case{T::spaceCombat, S::gameOver, P::Playing},
                   Case{T::solarSysytem, S::play, P::Playing}, Case{T::spaceCombat, S::start, P::Idle},
                   Case{T::spaceCombat, S::missionCompleted, P::Playing}}) {
        GameGlobal::ResetToDefaults();
        GameGlobal::sceneType = c.scene;
        // Passing through waiting makes the next assignment a change in each row, including the
        // one that sets start.
        GameGlobal::gameState = S::waiting;
        GameGlobal::gameState = c.state;
        EXPECT_EQ(Application::Get().playState(), c.play) << int(c.scene) << " " << Enums::Name(c.state);
    }
}

}  // namespace
